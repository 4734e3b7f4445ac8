#pragma once
// The per-class model behind Fields (field and base tables built once from Describe), the TypeInfo
// implementation over it, and the template definitions that need both.
#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/content/Codec.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Fields.h"
#include "engine/content/Json.h"

namespace engine::content {

namespace detail {

// Whether assigning a V gives an independent copy equal to reading the same JSON again: true for
// plain values, texts, Refs and asset references and containers of them, and for reflected records
// whose fields all are; false for shared objects (an inline object would be shared) and for types
// it does not know. Defined below.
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

namespace detail {

template <class T>
class Model {
public:
    static const Model& Get() {
        static const Model model;
        return model;
    }

    const ModelData<T>& Data() const noexcept { return _data; }

    const FieldRecord<T>* FindField(const std::string& name) const {
        auto found = _data.FieldIndex.find(name);
        return found == _data.FieldIndex.end() ? nullptr : &_data.Fields[found->second];
    }
    const BaseRecord<T>* FindBase(std::type_index type) const {
        for (const auto& base : _data.Bases)
            if (base.Type == type) return &base;
        return nullptr;
    }

    // Fields from a JSON object; unknown members are errors. "$key" is allowed at the document root;
    // "$type" is checked against T when checkType is set, else skipped. Calls OnAfterDeserialize, then
    // Validate, last.
    void Read(T& object, const Json& json, ReadContext& ctx, bool checkType) const {
        ExpectKind(json.is_object(), "an object", json, ctx);
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& name = it.key();
            if (name == "$type") {
                if (checkType) CheckType(it.value(), ctx);
                continue;
            }
            if (name == "$key" && ctx.AtRoot()) continue;
            auto scope = ctx.Member(name);
            const FieldRecord<T>* field = FindField(name);
            if (!field) ctx.Fail("unknown field");
            field->Read(object, it.value(), ctx);
        }
        Access::AfterDeserialize(object);
        Access::Validate(object, ctx);
    }

    // Calls OnBeforeSerialize first, then writes the fields in declared order.
    Json Write(T& object, WriteContext& ctx) const {
        Access::BeforeSerialize(object);
        Json json = Json::object();
        for (const auto& field : _data.Fields) {
            auto scope = ctx.Member(field.Name);
            json[field.Name] = field.Write(object, ctx);
        }
        return json;
    }

    void Visit(T& object, const RefVisitor& visitor) const {
        for (const auto& field : _data.Fields)
            if (field.Visit) field.Visit(object, visitor);
    }

    // Every field can be copied as if it were read again (see CopiesByValue). Worked out once, on
    // first use, when every model exists; a record reached again through its own fields counts as yes.
    bool CopiesByValue() const {
        std::lock_guard lock(CopyCheckMutex());
        if (_copies == CopyCheck::Unknown) {
            _copies = CopyCheck::Checking;
            bool all = true;
            for (const auto& field : _data.Fields) all = all && field.Copy && field.CopiesByValue && field.CopiesByValue();
            _copies = all ? CopyCheck::Yes : CopyCheck::No;
        }
        return _copies != CopyCheck::No;
    }

    // The authored fields of `from` assigned to `to`, then OnAfterDeserialize on `to`, as a read
    // would. Only when CopiesByValue.
    void Copy(T& to, const T& from) const {
        for (const auto& field : _data.Fields) field.Copy(to, from);
        Access::AfterDeserialize(to);
    }

private:
    Model() {
        _data.AddBase(BaseRecord<T>{
            typeid(T),
            [](const std::shared_ptr<T>& self) { return std::any(self); },
            [](const std::any& object) { return std::any_cast<T*>(object); },
        });
        if constexpr (Reflected<T>) {
            Fields<T> fields(_data);
            Access::Describe(fields);
        }
    }

    static void CheckType(const Json& type, ReadContext& ctx) {
        auto scope = ctx.Member("$type");
        ExpectKind(type.is_string(), "a type name", type, ctx);
        const TypeInfo& info = InfoOf<T>(ctx.Registry());
        const auto& name = type.get_ref<const std::string&>();
        if (name != info.SimpleName() && name != info.QualifiedName())
            ctx.Fail("type '" + name + "' does not match " + info.SimpleName());
    }

    enum class CopyCheck { Unknown, Checking, Yes, No };
    static std::recursive_mutex& CopyCheckMutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }

    ModelData<T> _data;
    mutable CopyCheck _copies = CopyCheck::Unknown;
};

template <class V>
struct CopyTraits {
    static bool ByValue() {
        if constexpr (Reflected<V>)
            return Model<V>::Get().CopiesByValue();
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
template <class V>
struct CopyTraits<engine::OrderedMap<std::string, V>> {
    static bool ByValue() { return CopyTraits<V>::ByValue(); }
};

template <class V>
bool CopiesByValue() {
    return CopyTraits<V>::ByValue();
}

template <class T>
class TypeModel final : public TypeInfo {
public:
    static constexpr bool Creatable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;

    explicit TypeModel(std::string qualifiedName) : TypeInfo(std::move(qualifiedName), typeid(T)) {}

    bool IsAbstract() const override { return !Creatable; }
    bool DerivesFrom(std::type_index base) const override { return Model<T>::Get().FindBase(base) != nullptr; }
    std::vector<std::string> FieldNames() const override {
        std::vector<std::string> names;
        for (const auto& field : Model<T>::Get().Data().Fields) names.push_back(field.Name);
        return names;
    }

    std::any New() const override {
        if constexpr (Creatable)
            return std::any(std::make_shared<T>());
        else
            throw InvalidOperationException("Type '" + QualifiedName() + "' cannot be created: it is abstract or has no default constructor");
    }
    void ReadSelf(const std::any& self, const Json& json, ReadContext& ctx) const override {
        Model<T>::Get().Read(*Self(self), json, ctx, false);
    }
    Json WriteSelf(const std::any& self, WriteContext& ctx, bool withType) const override {
        return WriteObject(*Self(self), ctx, withType);
    }
    void ForEachRefSelf(const std::any& self, const RefVisitor& visitor) const override {
        T& object = *Self(self);
        if (visitor.Enter(IdentityOf(object))) Model<T>::Get().Visit(object, visitor);
    }
    const void* Identity(const std::any& self) const override { return IdentityOf(*Self(self)); }

protected:
    std::any CastShared(const std::any& self, std::type_index to) const override {
        const BaseRecord<T>* base = Model<T>::Get().FindBase(to);
        return base ? base->Upcast(Self(self)) : std::any();
    }
    void ReadAs(std::type_index base, const std::any& object, const Json& json, ReadContext& ctx) const override {
        Model<T>::Get().Read(Downcast(base, object), json, ctx, false);
    }
    Json WriteAs(std::type_index base, const std::any& object, WriteContext& ctx, bool withType) const override {
        return WriteObject(Downcast(base, object), ctx, withType);
    }
    void ForEachRefAs(std::type_index base, const std::any& object, const RefVisitor& visitor) const override {
        T& self = Downcast(base, object);
        if (visitor.Enter(IdentityOf(self))) Model<T>::Get().Visit(self, visitor);
    }

private:
    static const std::shared_ptr<T>& Self(const std::any& self) { return std::any_cast<const std::shared_ptr<T>&>(self); }

    T& Downcast(std::type_index base, const std::any& object) const {
        const BaseRecord<T>* record = Model<T>::Get().FindBase(base);
        if (!record)
            throw InvalidOperationException(Demangle(base.name()) + " is not a declared base of " + QualifiedName());
        T* self = record->Downcast(object);
        if (!self) throw InvalidOperationException("The object is not a " + QualifiedName());
        return *self;
    }

    Json WriteObject(T& object, WriteContext& ctx, bool withType) const {
        Json fields = Model<T>::Get().Write(object, ctx);
        if (!withType) return fields;
        Json json = Json::object();
        json["$type"] = ctx.Registry().FindByName(SimpleName()).size() == 1 ? SimpleName() : QualifiedName();
        for (auto it = fields.begin(); it != fields.end(); ++it) json[it.key()] = std::move(it.value());
        return json;
    }
};

template <class T>
const TypeInfo& InfoOf(const TypeRegistry& registry) {
    if (const TypeInfo* info = registry.FindByType(typeid(T))) return *info;
    if (&registry != &TypeRegistry::Global())
        if (const TypeInfo* info = TypeRegistry::Global().FindByType(typeid(T))) return *info;
    static const TypeModel<T> unregistered(engine::TypeName<T>());
    return unregistered;
}

} // namespace detail

} // namespace engine::content

namespace engine::content {

template <class T>
template <class V, class C>
    requires std::is_base_of_v<C, T>
Fields<T>& Fields<T>::Field(std::string_view name, V C::* member) {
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

template <class T>
template <class G>
Fields<T>& Fields<T>::Written(std::string_view name, G get) {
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

template <class T>
template <class B>
Fields<T>& Fields<T>::Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
    const auto& base = detail::Model<B>::Get().Data();
    for (const auto& field : base.Fields) {
        detail::FieldRecord<T> record;
        record.Name = field.Name;
        record.Read = [read = field.Read](T& object, const Json& json, ReadContext& ctx) { read(static_cast<B&>(object), json, ctx); };
        record.Write = [write = field.Write](T& object, WriteContext& ctx) { return write(static_cast<B&>(object), ctx); };
        if (field.Visit)
            record.Visit = [visit = field.Visit](T& object, const RefVisitor& visitor) { visit(static_cast<B&>(object), visitor); };
        if (field.Copy)
            record.Copy = [copy = field.Copy](T& to, const T& from) { copy(static_cast<B&>(to), static_cast<const B&>(from)); };
        record.CopiesByValue = field.CopiesByValue;
        _data.AddField(std::move(record));
    }
    for (const auto& record : base.Bases) {
        _data.AddBase(detail::BaseRecord<T>{
            record.Type,
            [upcast = record.Upcast](const std::shared_ptr<T>& self) { return upcast(std::shared_ptr<B>(self)); },
            [downcast = record.Downcast](const std::any& object) { return detail::DowncastFrom<B, T>(downcast(object)); },
        });
    }
    return *this;
}

template <class V>
void detail::ReadReflected(V& value, const Json& json, ReadContext& ctx) {
    detail::Model<V>::Get().Read(value, json, ctx, true);
}

template <class V>
Json detail::WriteReflected(V& value, WriteContext& ctx) {
    return detail::Model<V>::Get().Write(value, ctx);
}

template <class V>
void detail::VisitReflected(V& value, const RefVisitor& visitor) {
    detail::Model<V>::Get().Visit(value, visitor);
}

template <class B>
Json TypeInfo::Write(B& object, WriteContext& ctx, bool withType) const {
    return WriteAs(typeid(B), std::any(&object), ctx, withType);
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
    return Add(std::make_unique<detail::TypeModel<T>>(std::move(qualifiedName)));
}

} // namespace engine::content
