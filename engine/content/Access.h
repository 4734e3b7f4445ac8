#pragma once
// How the serializer reaches a class's reflection and hooks. A class may keep them private and
// declare `friend struct engine::content::Access;`:
//   static void Describe(engine::content::Fields<T>& fields);   // its authored fields
//   void OnBeforeSerialize();                                    // before it is written
//   void OnAfterDeserialize();                                   // after its fields were read
//   void Validate(const engine::content::ReadContext& ctx) const; // then: ctx.Fail("...") refuses the
//                                                                 // content, naming file and path
namespace engine::content {

template <class T>
class Fields;
class ReadContext;

struct Access {
    template <class T>
    static constexpr bool Describes() {
        return requires(Fields<T>& fields) { T::Describe(fields); };
    }
    template <class T>
    static void Describe(Fields<T>& fields) {
        T::Describe(fields);
    }
    template <class T>
    static void BeforeSerialize(T& object) {
        if constexpr (requires { object.OnBeforeSerialize(); }) object.OnBeforeSerialize();
    }
    template <class T>
    static void AfterDeserialize(T& object) {
        if constexpr (requires { object.OnAfterDeserialize(); }) object.OnAfterDeserialize();
    }
    template <class T>
    static void Validate(const T& object, const ReadContext& ctx) {
        if constexpr (requires { object.Validate(ctx); }) object.Validate(ctx);
    }
};

// A class with a Describe of its own (an inherited Describe takes the base's Fields and does not count).
template <class T>
concept Reflected = Access::Describes<T>();

} // namespace engine::content
