#pragma once
// The per-class model behind Fields, without the JSON library: each field is recorded as its name,
// how to reach it in an object, and its shape (one of a few kinds: bool, integer, float, double,
// text, enum, Ref, asset reference, list, optional, map, nested record, shared object, or a leaf
// type with a codec of its own), each kind with the type-erased functions it needs. The reader and
// writer (engine/content/Model.cpp) walk these shapes, so a file that registers a type or declares
// its fields compiles no JSON code.
//
// Objects pass through the erased functions as void* to exactly the type the function was made for
// (a record's model: its own class; a field's Upcasts lead from there to the class declaring it).
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/TypeName.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Fields.h"
#include "engine/content/JsonFwd.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/WriteContext.h"

namespace engine::content {

template <class V>
struct Codec;

namespace detail {

struct RecordModel;

enum class ShapeKind : unsigned char {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Ref,
    Asset,
    List,
    BoolList,
    Optional,
    Map,
    Record,
    Shared,
    Leaf,
};

// How one value type is read, written and visited. Only the members of its kind are set.
struct Shape {
    ShapeKind Kind{};
    // Int: the integer's size and sign; Enum: its underlying integer's.
    unsigned char Size = 0;
    bool Signed = false;
    // List, Optional, Map: the items' shape.
    const Shape* Item = nullptr;
    // Whether assigning gives an independent copy equal to reading the same JSON again.
    bool (*CopiesByValue)() = nullptr;
    // Whether a value may hold Refs, so visiting can skip it when not.
    bool MayHoldRefs = false;

    // List, BoolList, Optional, Map: a new empty value off to the side, freed, and moved into a field
    // (a read builds the new value there, so a failed read leaves the field as it was).
    void* (*NewBox)() = nullptr;
    void (*FreeBox)(void* box) = nullptr;
    void (*MoveBox)(void* to, void* box) = nullptr;

    // List: items; Append adds a default item and gives it.
    std::size_t (*Count)(const void* value) = nullptr;
    void* (*At)(void* value, std::size_t index) = nullptr;
    void (*Reserve)(void* value, std::size_t count) = nullptr;
    void* (*Append)(void* value) = nullptr;
    // BoolList (std::vector<bool> has no addressable items).
    bool (*GetBit)(const void* value, std::size_t index) = nullptr;
    void (*PushBit)(void* value, bool bit) = nullptr;

    // Optional: the value or nullptr; Emplace gives a new default one.
    void* (*Get)(void* value) = nullptr;
    void (*Reset)(void* value) = nullptr;
    void* (*Emplace)(void* value) = nullptr;

    // Map: Insert adds a default item under key and gives it; ForEach calls back in order.
    void* (*Insert)(void* value, const std::string& key) = nullptr;
    void (*ForEach)(void* value, void* state, void (*each)(void* state, const std::string& key, void* item)) = nullptr;

    // Enum: the type's simple name for messages; the member name of a value (nullptr when none, or
    // for an enum without names); the value of a name into `out` (false when none).
    const std::string& (*EnumName)() = nullptr;
    bool Named = false;
    const std::string* (*NameOf)(const void* value) = nullptr;
    bool (*Parse)(std::string_view name, void* out) = nullptr;

    // Ref, Asset: the path or key text; Assign replaces the value by one of that text.
    const std::string& (*Text)(const void* value) = nullptr;
    void (*Assign)(void* value, std::string text) = nullptr;
    // Ref.
    RefBase& (*AsRef)(void* value) = nullptr;

    // Asset, Shared: the description of the target type T.
    const TypeInfo& (*Info)(const TypeRegistry& registry) = nullptr;
    // Shared: typeid(T); the object as std::any holding a T* (empty when null); its identity and
    // dynamic type; replacing by an object given as a TypeInfo's self.
    const std::type_info* Type = nullptr;
    std::any (*Object)(void* value) = nullptr;
    const void* (*Identity)(void* value) = nullptr;
    std::type_index (*DynamicType)(void* value) = nullptr;
    void (*AssignShared)(void* value, const TypeInfo& info, const std::any& self) = nullptr;

    // Record.
    const RecordModel& (*Model)() = nullptr;

    // Leaf: the type's own codec, behind functions.
    void (*LeafRead)(void* value, const Json& json, ReadContext& ctx) = nullptr;
    void (*LeafWrite)(const void* value, WriteContext& ctx, Json& out) = nullptr;
    void (*LeafVisit)(void* value, const RefVisitor& visitor) = nullptr;
};

// A member pointer's bytes, so that one function per (class, member type) reaches every member.
using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;

struct FieldEntry {
    std::string Name;
    const Shape* Type = nullptr;
    // From the model's class to the class that declares the field (Base<B> adds one each).
    std::vector<void* (*)(void*)> Upcasts;
    // The field's address in an object of the declaring class; nullptr for a written-only field.
    void* (*Member)(void* object, const MemberBytes& bytes) = nullptr;
    MemberBytes Bytes{};
    // Assignment from another object's field; nullptr when the type cannot be assigned.
    void (*CopyAssign)(void* to, const void* from) = nullptr;
    // A written-only field: the value computed from the declaring class's object.
    std::function<std::shared_ptr<void>(const void* object)> Compute;

    void* Owner(void* object) const {
        for (auto upcast : Upcasts) object = upcast(object);
        return object;
    }
    void* Address(void* object) const { return Member(Owner(object), Bytes); }
};

struct BaseEntry {
    std::type_index Type;
    // The object's self (std::shared_ptr<Model's class> in the std::any) as std::shared_ptr<Base>.
    std::function<std::any(const std::any& self)> Upcast;
    // From a Base* in the std::any to the model's class, or nullptr when the object is not one.
    std::function<void*(const std::any& object)> Downcast;
};

// The type-erased model of one class. Built once from its Describe by Model<T>.
struct RecordModel {
    std::vector<FieldEntry> Fields;
    std::unordered_map<std::string, std::size_t> FieldIndex;
    std::vector<BaseEntry> Bases; // the class itself first
    const TypeInfo& (*Info)(const TypeRegistry& registry) = nullptr;
    const std::string& (*TypeName)() = nullptr;
    const void* (*Identity)(const void* object) = nullptr;
    void (*AfterDeserialize)(void* object) = nullptr;
    void (*BeforeSerialize)(void* object) = nullptr;
    void (*Validate)(const void* object, const ReadContext& ctx) = nullptr;

    enum class CopyCheck { Unknown, Checking, Yes, No };
    mutable CopyCheck Copies = CopyCheck::Unknown;

    // logic_error for an empty name, one starting with '$' or one given twice.
    void AddField(FieldEntry field);
    void AddBase(BaseEntry base);
    const FieldEntry* FindField(const std::string& name) const;
    const BaseEntry* FindBase(std::type_index type) const;
};

// Defined in engine/content/Model.cpp.
// Reading, writing and visiting a value of a shape: the codecs of engine/content/Codec.h.
void ReadValue(const Shape& shape, void* value, const Json& json, ReadContext& ctx);
Json WriteValue(const Shape& shape, void* value, WriteContext& ctx);
void VisitValue(const Shape& shape, void* value, const RefVisitor& visitor);
// A record's fields from a JSON object; unknown members are errors. "$key" is allowed at the document
// root; "$type" is checked against the class when checkType is set, else skipped. Calls
// OnAfterDeserialize, then Validate, last.
void ReadRecord(const RecordModel& model, void* object, const Json& json, ReadContext& ctx, bool checkType);
// Calls OnBeforeSerialize first, then writes the fields in declared order.
Json WriteRecord(const RecordModel& model, void* object, WriteContext& ctx);
// Every field can be copied as if it were read again (see Shape::CopiesByValue). Worked out once, on
// first use, when every model exists; a record reached again through its own fields counts as yes.
bool CopiesByValue(const RecordModel& model);
// The authored fields of `from` assigned to `to`, then OnAfterDeserialize on `to`, as a read would.
// Only when CopiesByValue.
void CopyRecord(const RecordModel& model, void* to, const void* from);
void VisitRecord(const RecordModel& model, void* object, const RefVisitor& visitor);

// What a TypeInfo needs of its class beyond the model.
struct TypeOps {
    const RecordModel& (*Model)() = nullptr;
    // A new default-constructed object as std::shared_ptr<T> in the std::any; nullptr when the class
    // is abstract or has no default constructor.
    std::any (*New)() = nullptr;
    // The T* inside a self (std::shared_ptr<T> in the std::any).
    void* (*Self)(const std::any& self) = nullptr;
};
std::unique_ptr<TypeInfo> MakeTypeInfo(std::string qualifiedName, std::type_index type, const TypeOps& ops);

// ---- typed builders --------------------------------------------------------------------------------

template <class T>
class Model;

template <class T>
const RecordModel& ModelOf();

// The registered description of T, or one made for it when T is not registered.
template <class T>
const TypeInfo& InfoOf(const TypeRegistry& registry);

template <class T>
const void* IdentityOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(&object);
    else
        return &object;
}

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

template <class V>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};
template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
template <class V>
struct IsStringMap : std::false_type {};
template <class V, class H, class E>
struct IsStringMap<OrderedMap<std::string, V, H, E>> : std::true_type {};
template <class V>
struct IsShared : std::false_type {};
template <class V>
struct IsShared<std::shared_ptr<V>> : std::true_type {};
template <class V>
struct IsAssetRef : std::false_type {};
template <class V>
struct IsAssetRef<AssetRef<V>> : std::true_type {
    using Target = V;
};
template <class V>
struct IsRef : std::false_type {};
template <class V>
struct IsRef<Ref<V>> : std::true_type {};

// A type with a codec of its own (engine/content/CodecFwd.h): a class that is none of the above.
template <class V>
concept LeafCodec = std::is_class_v<V> && !Reflected<V> && requires(V& value, const Json& json, ReadContext& ctx) {
    Codec<V>::Read(value, json, ctx);
};

template <class V>
constexpr bool BuiltInShape();

// Whether V can be a field: a shape of its own or a leaf codec.
template <class V>
concept Describable = BuiltInShape<V>() || LeafCodec<V>;

template <class V>
constexpr bool BuiltInShape() {
    if constexpr (std::is_arithmetic_v<V>)
        return std::is_integral_v<V> || std::is_same_v<V, float> || std::is_same_v<V, double>;
    else if constexpr (std::is_same_v<V, std::string> || std::is_enum_v<V> || IsRef<V>::value || IsAssetRef<V>::value ||
                       IsShared<V>::value)
        return true;
    else if constexpr (IsVector<V>::value || IsOptional<V>::value)
        return Describable<typename V::value_type>;
    else if constexpr (IsStringMap<V>::value)
        return Describable<typename V::mapped_type>;
    else
        return Reflected<V>;
}

template <class V>
struct CopyTraits {
    static bool ByValue() {
        if constexpr (Reflected<V>)
            return CopiesByValue(ModelOf<V>());
        else
            return std::is_trivially_copyable_v<V> && !std::is_pointer_v<V>;
    }
};
template <>
struct CopyTraits<std::string> {
    static bool ByValue() { return true; }
};
template <class V>
struct CopyTraits<Ref<V>> {
    static bool ByValue() { return true; }
};
template <class V>
struct CopyTraits<AssetRef<V>> {
    static bool ByValue() { return true; }
};
template <class V>
struct CopyTraits<std::shared_ptr<V>> {
    static bool ByValue() { return false; }
};
template <class V>
struct CopyTraits<std::vector<V>> {
    static bool ByValue() { return CopyTraits<V>::ByValue(); }
};
template <class V>
struct CopyTraits<std::optional<V>> {
    static bool ByValue() { return CopyTraits<V>::ByValue(); }
};
template <class V, class H, class E>
struct CopyTraits<engine::OrderedMap<std::string, V, H, E>> {
    static bool ByValue() { return CopyTraits<V>::ByValue(); }
};

template <class V>
bool CopiesByValueOf() {
    return CopyTraits<V>::ByValue();
}

template <class V>
void* BoxNew() {
    return new V();
}
template <class V>
void BoxFree(void* box) {
    delete static_cast<V*>(box);
}
template <class V>
void BoxMove(void* to, void* box) {
    *static_cast<V*>(to) = std::move(*static_cast<V*>(box));
}

template <class V>
void LeafReadOf(void* value, const Json& json, ReadContext& ctx) {
    Codec<V>::Read(*static_cast<V*>(value), json, ctx);
}
// Defined in engine/content/Codec.h, where the JSON value is complete: a codec defined in a .cpp
// file instantiates it there with TW_LEAF_CODEC (engine/content/CodecFwd.h).
template <class V>
void LeafWriteOf(const void* value, WriteContext& ctx, Json& out);
template <class V>
void LeafVisitOf(void* value, const RefVisitor& visitor) {
    Codec<V>::Visit(*static_cast<V*>(value), visitor);
}

template <class V>
constexpr Shape MakeShape();

template <class V>
inline constexpr Shape ShapeOf = MakeShape<V>();

template <class V>
constexpr bool MayHoldRefs() {
    if constexpr (IsRef<V>::value || IsShared<V>::value || Reflected<V>)
        return true;
    else if constexpr (IsVector<V>::value || IsOptional<V>::value)
        return MayHoldRefs<typename V::value_type>();
    else if constexpr (IsStringMap<V>::value)
        return MayHoldRefs<typename V::mapped_type>();
    else if constexpr (LeafCodec<V>)
        return requires(V& value, const RefVisitor& visitor) { Codec<V>::Visit(value, visitor); };
    else
        return false;
}

template <class V>
constexpr Shape MakeShape() {
    static_assert(Describable<V>, "no engine::content::Codec for this field's type");
    Shape s;
    s.CopiesByValue = &CopiesByValueOf<V>;
    s.MayHoldRefs = MayHoldRefs<V>();
    if constexpr (std::is_same_v<V, bool>) {
        s.Kind = ShapeKind::Bool;
    } else if constexpr (std::is_integral_v<V>) {
        s.Kind = ShapeKind::Int;
        s.Size = sizeof(V);
        s.Signed = std::is_signed_v<V>;
    } else if constexpr (std::is_same_v<V, float>) {
        s.Kind = ShapeKind::Float;
    } else if constexpr (std::is_same_v<V, double>) {
        s.Kind = ShapeKind::Double;
    } else if constexpr (std::is_same_v<V, std::string>) {
        s.Kind = ShapeKind::String;
    } else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        static_assert(!std::is_same_v<U, bool>, "enums over bool are not authored");
        s.Kind = ShapeKind::Enum;
        s.Size = sizeof(U);
        s.Signed = std::is_signed_v<U>;
        s.EnumName = &SimpleTypeName<V>;
        if constexpr (NamedEnum<V>) {
            s.Named = true;
            s.NameOf = [](const void* value) { return DescribeEnum(V{}).NameOf(*static_cast<const V*>(value)); };
            s.Parse = [](std::string_view name, void* out) {
                auto parsed = DescribeEnum(V{}).Parse(name);
                if (parsed) *static_cast<V*>(out) = *parsed;
                return parsed.has_value();
            };
        }
    } else if constexpr (IsRef<V>::value) {
        s.Kind = ShapeKind::Ref;
        s.Text = [](const void* value) -> const std::string& { return static_cast<const V*>(value)->Path(); };
        s.Assign = [](void* value, std::string text) { *static_cast<V*>(value) = V(std::move(text)); };
        s.AsRef = [](void* value) -> RefBase& { return *static_cast<V*>(value); };
    } else if constexpr (IsAssetRef<V>::value) {
        using T = typename IsAssetRef<V>::Target;
        s.Kind = ShapeKind::Asset;
        s.Text = [](const void* value) -> const std::string& { return static_cast<const V*>(value)->Key(); };
        s.Assign = [](void* value, std::string text) { *static_cast<V*>(value) = V(std::move(text)); };
        s.Info = &InfoOf<T>;
    } else if constexpr (IsShared<V>::value) {
        using T = typename V::element_type;
        static_assert(std::is_class_v<T>, "shared_ptr fields hold reflected classes");
        s.Kind = ShapeKind::Shared;
        s.Info = &InfoOf<T>;
        s.Type = &typeid(T);
        s.Object = [](void* value) {
            T* object = static_cast<V*>(value)->get();
            return object ? std::any(object) : std::any();
        };
        s.Identity = [](void* value) -> const void* {
            T* object = static_cast<V*>(value)->get();
            return object ? IdentityOf(*object) : nullptr;
        };
        s.DynamicType = [](void* value) -> std::type_index {
            if constexpr (std::is_polymorphic_v<T>)
                return typeid(**static_cast<V*>(value));
            else
                return typeid(T);
        };
        s.Reset = [](void* value) { static_cast<V*>(value)->reset(); };
        s.AssignShared = [](void* value, const TypeInfo& info, const std::any& self) {
            *static_cast<V*>(value) = info.template Cast<T>(self);
        };
    } else if constexpr (IsVector<V>::value) {
        using I = typename V::value_type;
        s.NewBox = &BoxNew<V>;
        s.FreeBox = &BoxFree<V>;
        s.MoveBox = &BoxMove<V>;
        s.Count = [](const void* value) { return static_cast<const V*>(value)->size(); };
        s.Reserve = [](void* value, std::size_t count) { static_cast<V*>(value)->reserve(count); };
        if constexpr (std::is_same_v<I, bool>) {
            s.Kind = ShapeKind::BoolList;
            s.GetBit = [](const void* value, std::size_t index) { return bool((*static_cast<const V*>(value))[index]); };
            s.PushBit = [](void* value, bool bit) { static_cast<V*>(value)->push_back(bit); };
        } else {
            s.Kind = ShapeKind::List;
            s.Item = &ShapeOf<I>;
            s.At = [](void* value, std::size_t index) -> void* { return &(*static_cast<V*>(value))[index]; };
            s.Append = [](void* value) -> void* { return &static_cast<V*>(value)->emplace_back(); };
        }
    } else if constexpr (IsOptional<V>::value) {
        using I = typename V::value_type;
        s.Kind = ShapeKind::Optional;
        s.Item = &ShapeOf<I>;
        s.NewBox = &BoxNew<V>;
        s.FreeBox = &BoxFree<V>;
        s.MoveBox = &BoxMove<V>;
        s.Get = [](void* value) -> void* {
            auto& optional = *static_cast<V*>(value);
            return optional ? &*optional : nullptr;
        };
        s.Reset = [](void* value) { static_cast<V*>(value)->reset(); };
        s.Emplace = [](void* value) -> void* { return &static_cast<V*>(value)->emplace(); };
    } else if constexpr (IsStringMap<V>::value) {
        using I = typename V::mapped_type;
        s.Kind = ShapeKind::Map;
        s.Item = &ShapeOf<I>;
        s.NewBox = &BoxNew<V>;
        s.FreeBox = &BoxFree<V>;
        s.MoveBox = &BoxMove<V>;
        s.Insert = [](void* value, const std::string& key) -> void* { return &static_cast<V*>(value)->Set(key, I{}); };
        s.ForEach = [](void* value, void* state, void (*each)(void*, const std::string&, void*)) {
            for (auto& [key, item] : *static_cast<V*>(value)) each(state, key, &item);
        };
    } else if constexpr (Reflected<V>) {
        s.Kind = ShapeKind::Record;
        s.Model = &ModelOf<V>;
    } else {
        s.Kind = ShapeKind::Leaf;
        s.LeafRead = &LeafReadOf<V>;
        s.LeafWrite = &LeafWriteOf<V>;
        if constexpr (requires(V& value, const RefVisitor& visitor) { Codec<V>::Visit(value, visitor); })
            s.LeafVisit = &LeafVisitOf<V>;
    }
    return s;
}

template <class T, class C, class V>
void* MemberOf(void* object, const MemberBytes& bytes) {
    V C::* member;
    std::memcpy(&member, bytes.data(), sizeof member);
    return &(static_cast<T*>(object)->*member);
}

template <class T, class B>
void* UpcastTo(void* object) {
    return static_cast<B*>(static_cast<T*>(object));
}

template <class T>
struct ModelData : RecordModel {};

template <class T>
class Model {
public:
    static const Model& Get() {
        static const Model model;
        return model;
    }

    const RecordModel& Erased() const noexcept { return _data; }

    bool CopiesByValue() const { return detail::CopiesByValue(_data); }
    void Copy(T& to, const T& from) const { CopyRecord(_data, &to, &from); }
    void Visit(T& object, const RefVisitor& visitor) const { VisitRecord(_data, &object, visitor); }

private:
    Model() {
        _data.Info = &InfoOf<T>;
        _data.TypeName = &engine::TypeName<T>;
        _data.Identity = [](const void* object) { return IdentityOf(*static_cast<const T*>(object)); };
        _data.BeforeSerialize = [](void* object) { Access::BeforeSerialize(*static_cast<T*>(object)); };
        _data.AfterDeserialize = [](void* object) { Access::AfterDeserialize(*static_cast<T*>(object)); };
        _data.Validate = [](const void* object, const ReadContext& ctx) { Access::Validate(*static_cast<const T*>(object), ctx); };
        _data.AddBase(BaseEntry{
            typeid(T),
            [](const std::any& self) { return self; },
            [](const std::any& object) -> void* { return std::any_cast<T*>(object); },
        });
        if constexpr (Reflected<T>) {
            Fields<T> fields(_data);
            Access::Describe(fields);
        }
    }

    ModelData<T> _data;
};

template <class T>
const RecordModel& ModelOf() {
    return Model<T>::Get().Erased();
}

template <class T>
inline constexpr TypeOps TypeOpsOf = {
    &ModelOf<T>,
    [] {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            return +[]() { return std::any(std::make_shared<T>()); };
        else
            return static_cast<std::any (*)()>(nullptr);
    }(),
    [](const std::any& self) -> void* { return std::any_cast<const std::shared_ptr<T>&>(self).get(); },
};

template <class T>
const TypeInfo& InfoOf(const TypeRegistry& registry) {
    if (const TypeInfo* info = registry.FindByType(typeid(T))) return *info;
    if (&registry != &TypeRegistry::Global())
        if (const TypeInfo* info = TypeRegistry::Global().FindByType(typeid(T))) return *info;
    static const std::unique_ptr<TypeInfo> unregistered = MakeTypeInfo(engine::TypeName<T>(), typeid(T), TypeOpsOf<T>);
    return *unregistered;
}

} // namespace detail

template <class T>
template <class V, class C>
    requires std::is_base_of_v<C, T>
Fields<T>& Fields<T>::Field(std::string_view name, V C::* member) {
    static_assert(detail::Describable<V>, "no engine::content::Codec for this field's type");
    static_assert(sizeof member <= sizeof(detail::MemberBytes));
    detail::FieldEntry field;
    field.Name = std::string(name);
    field.Type = &detail::ShapeOf<V>;
    field.Member = &detail::MemberOf<T, C, V>;
    std::memcpy(field.Bytes.data(), &member, sizeof member);
    if constexpr (std::is_copy_assignable_v<V>)
        field.CopyAssign = [](void* to, const void* from) { *static_cast<V*>(to) = *static_cast<const V*>(from); };
    _data.AddField(std::move(field));
    return *this;
}

template <class T>
template <class G>
Fields<T>& Fields<T>::Written(std::string_view name, G get) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    static_assert(detail::Describable<V>, "no engine::content::Codec for this field's type");
    detail::FieldEntry field;
    field.Name = std::string(name);
    field.Type = &detail::ShapeOf<V>;
    field.Compute = [get](const void* object) -> std::shared_ptr<void> {
        return std::make_shared<V>(get(*static_cast<const T*>(object)));
    };
    _data.AddField(std::move(field));
    return *this;
}

template <class T>
template <class B>
Fields<T>& Fields<T>::Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
    const detail::RecordModel& base = detail::ModelOf<B>();
    for (const auto& baseField : base.Fields) {
        detail::FieldEntry field = baseField;
        field.Upcasts.insert(field.Upcasts.begin(), &detail::UpcastTo<T, B>);
        _data.AddField(std::move(field));
    }
    for (const auto& record : base.Bases) {
        _data.AddBase(detail::BaseEntry{
            record.Type,
            [upcast = record.Upcast](const std::any& self) {
                return upcast(std::any(std::shared_ptr<B>(std::any_cast<const std::shared_ptr<T>&>(self))));
            },
            [downcast = record.Downcast](const std::any& object) -> void* {
                return detail::DowncastFrom<B, T>(static_cast<B*>(downcast(object)));
            },
        });
    }
    return *this;
}

template <class T>
auto ContentDatabase::Load(std::string_view key) {
    const TypeInfo& expected = detail::InfoOf<T>(_registry);
    LoadedAsset asset = Load(key, expected, true);
    return asset.Info->template Cast<T>(asset.Self);
}

template <class T>
const TypeInfo& TypeRegistry::Register() {
    // The name computed here rather than through engine::TypeName<T>() (the same text), so that this
    // start-up code stays with the other cold code instead of calling into every registering file.
    return Register<T>(engine::detail::ComputeTypeName<T>());
}

template <class T>
const TypeInfo& TypeRegistry::Register(std::string qualifiedName) {
    static_assert(std::is_class_v<T>, "only classes are registered");
    return Add(detail::MakeTypeInfo(std::move(qualifiedName), typeid(T), detail::TypeOpsOf<T>));
}

} // namespace engine::content
