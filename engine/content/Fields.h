#pragma once
// The authored fields of a class, declared in its Describe (which may be private, see Access.h):
//
//   class LoggerSettings {
//   public:
//       LogLevel LogLevel = LogLevel::Info;
//       static void Describe(engine::content::Fields<LoggerSettings>& f) { f.Field("LogLevel", &LoggerSettings::LogLevel); }
//   };
//   class LoggerInstaller : public BaseInstaller {
//       static void Describe(engine::content::Fields<LoggerInstaller>& f) {
//           f.Base<BaseInstaller>();                         // its fields first; LoggerInstaller is a BaseInstaller
//           f.Field("Settings", &LoggerInstaller::_settings);
//       }
//   };
//
// JSON member names are the field names as given. Base<B>() also declares B as a base for
// polymorphic reads (a shared_ptr<B> field may hold this type), transitively through B's own bases;
// B needs no Describe of its own (interfaces).
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/Codec.h"

namespace engine::content {

namespace detail {

// Whether assigning a V gives an independent copy equal to reading the same JSON again: true for
// plain values, texts, Refs and asset references and containers of them, and for reflected records
// whose fields all are; false for shared objects (an inline object would be shared) and for types
// it does not know. Defined in detail/Model.h.
template <class V>
bool CopiesByValue();

template <class T>
struct FieldRecord {
    std::string Name;
    std::function<void(T&, const Json&, ReadContext&)> Read;
    std::function<Json(T&, WriteContext&)> Write;
    std::function<void(T&, const RefVisitor&)> Visit; // empty when the field holds no Ref
    std::function<void(T&, const T&)> Copy;            // empty when the field cannot be assigned
    bool (*CopiesByValue)() = nullptr;
};

template <class T>
struct BaseRecord {
    std::type_index Type;
    std::function<std::any(const std::shared_ptr<T>&)> Upcast; // std::shared_ptr<Base> in the any
    std::function<T*(const std::any&)> Downcast;               // from a Base* in the any; nullptr if not a T
};

template <class T>
struct ModelData {
    std::vector<FieldRecord<T>> Fields;
    std::unordered_map<std::string, std::size_t> FieldIndex;
    std::vector<BaseRecord<T>> Bases; // the type itself first

    void AddField(FieldRecord<T> record) {
        if (record.Name.empty() || record.Name.front() == '$')
            throw std::logic_error("invalid field name '" + record.Name + "' in " + engine::TypeName<T>());
        if (!FieldIndex.emplace(record.Name, Fields.size()).second)
            throw std::logic_error("field '" + record.Name + "' declared twice in " + engine::TypeName<T>());
        Fields.push_back(std::move(record));
    }
    void AddBase(BaseRecord<T> record) {
        for (const auto& base : Bases)
            if (base.Type == record.Type) return; // reached again through another path
        Bases.push_back(std::move(record));
    }
};

template <class B, class T>
T* DowncastFrom(B* base) {
    if (!base) return nullptr;
    if constexpr (std::is_same_v<B, T>)
        return base;
    else if constexpr (std::is_polymorphic_v<B>)
        return dynamic_cast<T*>(base);
    else
        return static_cast<T*>(base);
}

} // namespace detail

template <class T>
class Fields {
public:
    explicit Fields(detail::ModelData<T>& data) : _data(data) {}

    template <class V, class C>
        requires std::is_base_of_v<C, T>
    Fields& Field(std::string_view name, V C::* member) {
        static_assert(HasCodec<V>, "no engine::content::Codec for this field's type");
        detail::FieldRecord<T> record;
        record.Name = std::string(name);
        record.Read = [member](T& object, const Json& json, ReadContext& ctx) { Codec<V>::Read(object.*member, json, ctx); };
        record.Write = [member](T& object, WriteContext& ctx) { return Json(Codec<V>::Write(object.*member, ctx)); };
        if constexpr (requires(V& value, const RefVisitor& visitor) { Codec<V>::Visit(value, visitor); })
            record.Visit = [member](T& object, const RefVisitor& visitor) { Codec<V>::Visit(object.*member, visitor); };
        if constexpr (std::is_copy_assignable_v<V>) {
            record.Copy = [member](T& to, const T& from) { to.*member = from.*member; };
            record.CopiesByValue = &detail::CopiesByValue<V>;
        }
        _data.AddField(std::move(record));
        return *this;
    }

    // A value computed from the object and only written (for outputs such as run traces): `get`
    // takes a const T& and returns a value with a Codec. Reading a JSON member of this name fails.
    template <class G>
    Fields& Written(std::string_view name, G get) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(HasCodec<V>, "no engine::content::Codec for this field's type");
        detail::FieldRecord<T> record;
        record.Name = std::string(name);
        record.Read = [](T&, const Json&, ReadContext& ctx) { ctx.Fail("this field is only written"); };
        record.Write = [get](T& object, WriteContext& ctx) {
            V value = get(static_cast<const T&>(object));
            return Json(Codec<V>::Write(value, ctx));
        };
        _data.AddField(std::move(record));
        return *this;
    }

    template <class B>
    Fields& Base(); // defined in detail/Model.h

private:
    detail::ModelData<T>& _data;
};

} // namespace engine::content
