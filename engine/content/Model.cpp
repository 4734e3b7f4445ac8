// The reader and writer of authored objects: they walk the field shapes recorded by
// engine/content/detail/Model.h.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/content/Codec.h"

namespace engine::content::detail {

namespace {

// Integers of a shape's size and sign, through the widest type of that sign.
std::int64_t LoadSigned(const void* value, unsigned size) {
    // Sizes other than 1, 2 and 4 are read as eight bytes, so a shape must not record any other
    // size.
    switch (size) {
    case 1: return *static_cast<const std::int8_t*>(value);
    case 2: return *static_cast<const std::int16_t*>(value);
    case 4: return *static_cast<const std::int32_t*>(value);
    default: return *static_cast<const std::int64_t*>(value);
    }
}

std::uint64_t LoadUnsigned(const void* value, unsigned size) {
    switch (size) {
    case 1: return *static_cast<const std::uint8_t*>(value);
    case 2: return *static_cast<const std::uint16_t*>(value);
    case 4: return *static_cast<const std::uint32_t*>(value);
    default: return *static_cast<const std::uint64_t*>(value);
    }
}

// Writes the number only if the target type can hold it, and returns whether it did; on false the
// target is untouched. The comparison is by value across signs, so 200 does not fit a signed byte
// and -1 does not wrap to 255 in an unsigned one.
template <class N>
bool StoreInRange(void* value, unsigned size, bool isSigned, N number) {
    // The pointer argument is always null and only tells the lambda which integer type to use.
    auto store = [&]<class I>(I*) {
        if (!std::in_range<I>(number)) return false;
        *static_cast<I*>(value) = static_cast<I>(number);
        return true;
    };
    if (isSigned) {
        switch (size) {
        case 1: return store(static_cast<std::int8_t*>(nullptr));
        case 2: return store(static_cast<std::int16_t*>(nullptr));
        case 4: return store(static_cast<std::int32_t*>(nullptr));
        default: return store(static_cast<std::int64_t*>(nullptr));
        }
    }
    switch (size) {
    case 1: return store(static_cast<std::uint8_t*>(nullptr));
    case 2: return store(static_cast<std::uint16_t*>(nullptr));
    case 4: return store(static_cast<std::uint32_t*>(nullptr));
    default: return store(static_cast<std::uint64_t*>(nullptr));
    }
}

// An integer of the given size and sign, range-checked; integral floats (3.0) are accepted.
void ReadInteger(void* value, unsigned size, bool isSigned, const Json& json, ReadContext& ctx) {
    bool stored = false;
    // The library counts unsigned numbers as integers too, so this test must come first. Otherwise
    // 18446744073709551615 would be taken through the signed type and change its value.
    if (json.is_number_unsigned()) {
        stored = StoreInRange(value, size, isSigned, json.get<std::uint64_t>());
    } else if (json.is_number_integer()) {
        stored = StoreInRange(value, size, isSigned, json.get<std::int64_t>());
    } else if (json.is_number_float()) {
        // A float counts as an integer when it has no fraction: 3.0 is stored as 3, and 3.5 fails.
        // The condition below is negated as a whole so that NaN, which equals nothing, fails as
        // well.
        const double number = json.get<double>();
        // 2^53 keeps the conversion exact.
        if (!(std::trunc(number) == number && std::fabs(number) < 9007199254740992.0))
            ctx.Fail("expected an integer, got " + json.dump());
        stored = StoreInRange(value, size, isSigned, static_cast<std::int64_t>(number));
    } else {
        ExpectKind(false, "an integer", json, ctx);
    }
    if (!stored) ctx.Fail("value " + json.dump() + " is out of range");
}

// The sign picks the wide type, so an unsigned value above the signed maximum stays positive in
// the output.
Json WriteInteger(const void* value, unsigned size, bool isSigned) {
    return isSigned ? Json(LoadSigned(value, size)) : Json(LoadUnsigned(value, size));
}

template <class V>
void ReadFloating(V& value, const Json& json, ReadContext& ctx) {
    ExpectKind(json.is_number(), "a number", json, ctx);
    const double number = json.get<double>();
    // The check comes before the narrowing cast: 1e39 is refused for a float, whose maximum is
    // about 3.4e38, but fits a double.
    if (std::fabs(number) > double(std::numeric_limits<V>::max())) ctx.Fail("value " + json.dump() + " is out of range");
    value = static_cast<V>(number);
}

// A box freed when the read leaves, moved into the field on success.
class Box {
public:
    // The shape is held by reference and must outlive the box.
    explicit Box(const Shape& shape) : _shape(shape), _value(shape.NewBox()) {}
    // Runs after MoveInto as well, so MoveBox has to leave the box in a state that can still be
    // freed.
    ~Box() { _shape.FreeBox(_value); }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
    void* Get() const noexcept { return _value; }
    void MoveInto(void* field) const { _shape.MoveBox(field, _value); }

private:
    const Shape& _shape;
    void* _value;
};

// One lock for the copy checks of all models. It is recursive because the check of a field's type
// can come back to CopiesByValue on the same thread, where a plain mutex would deadlock.
std::recursive_mutex& CopyCheckMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace

// Reads, writes and visits Shared values, where the object's own type can be one derived from the
// field's. Its methods find the TypeInfo of the actual type and let that handle the object.
struct Walker {
    // Finds the TypeInfo of the object's actual type, first in the given registry and then in the
    // global one. The value must point to an object, which the callers check beforehand. With a
    // context a failure is reported through it; without one it is thrown as
    // InvalidOperationException.
    static const TypeInfo& DynamicInfo(const Shape& shape, void* value, const TypeRegistry& registry, const WriteContext* ctx) {
        const std::type_index dynamicType = shape.DynamicType(value);
        if (dynamicType != std::type_index(*shape.Type)) {
            const TypeInfo* info = registry.FindByType(dynamicType);
            if (!info && &registry != &TypeRegistry::Global()) info = TypeRegistry::Global().FindByType(dynamicType);
            if (!info) {
                const std::string problem = "type " + Demangle(dynamicType.name()) + " is not registered";
                if (ctx) ctx->Fail(problem);
                throw InvalidOperationException(problem);
            }
            return *info;
        }
        return shape.Info(registry);
    }

    // An inline object whose "$type" names the dynamic type (the field's type when absent), an asset
    // key (the shared, cached asset), or null.
    static void ReadShared(const Shape& shape, void* value, const Json& json, ReadContext& ctx) {
        const TypeInfo& expected = shape.Info(ctx.Registry());
        if (json.is_null()) {
            shape.Reset(value);
            return;
        }
        if (json.is_string()) {
            const auto& key = json.get_ref<const std::string&>();
            // An empty key means the same as null: no object.
            if (key.empty()) {
                shape.Reset(value);
                return;
            }
            LoadedAsset asset = ctx.LoadAsset(key, expected);
            // Passes the asset's own TypeInfo, since the loaded type may be derived from the one
            // the field expects.
            shape.AssignShared(value, *asset.Info, asset.Self);
            return;
        }
        ExpectKind(json.is_object(), "an object, an asset key or null", json, ctx);
        const TypeInfo* info = &expected;
        const auto type = json.find("$type");
        if (type != json.end()) {
            // The scope covers only the type name: a name that does not resolve is reported at
            // "$type", while the checks after this block are reported at the object.
            auto scope = ctx.Member("$type");
            ExpectKind(type->is_string(), "a type name", *type, ctx);
            info = &ctx.Registry().Resolve(type->get_ref<const std::string&>(), ctx);
        }
        // Checked before New, so no object is created that the field could not hold.
        if (!info->DerivesFrom(*shape.Type)) ctx.Fail("type '" + info->SimpleName() + "' is not a " + expected.SimpleName());
        // An abstract type without "$type" means the author left the choice open, and one named in
        // "$type" was a wrong choice; the two get different messages.
        if (info->IsAbstract())
            ctx.Fail(type == json.end() ? "missing $type for " + expected.SimpleName() : "type '" + info->SimpleName() + "' is abstract");
        // The new object is filled completely before the field gets it, so a read that throws
        // leaves the field's previous object in place.
        std::any self = info->New();
        info->ReadSelf(self, json, ctx);
        shape.AssignShared(value, *info, self);
    }

    static Json WriteShared(const Shape& shape, void* value, WriteContext& ctx) {
        std::any object = shape.Object(value);
        if (!object.has_value()) return Json(nullptr);
        // An object that the context knows by key is written as that key, which ReadShared loads
        // again as an asset. Others are written inline, with "$type" even when the type is the
        // declared one.
        if (auto key = ctx.KeyOf(shape.Identity(value))) return Json(*key);
        return DynamicInfo(shape, value, ctx.Registry(), &ctx).WriteAs(*shape.Type, object, ctx, true);
    }

    static void VisitShared(const Shape& shape, void* value, const RefVisitor& visitor) {
        std::any object = shape.Object(value);
        if (!object.has_value()) return; // the object's TypeInfo enters it once
        // Visiting has no context, so the types come from the global registry.
        DynamicInfo(shape, value, TypeRegistry::Global(), nullptr).ForEachRefAs(*shape.Type, object, visitor);
    }
};

// Reads one value by its shape's kind and calls itself for the items of containers. Lists,
// optionals and maps are filled in a Box and moved into the field at the end, so a bad item leaves
// the field as it was. Records are read in place, so fields read before a failure keep their new
// values.
void ReadValue(const Shape& shape, void* value, const Json& json, ReadContext& ctx) {
    switch (shape.Kind) {
    case ShapeKind::Bool:
        ExpectKind(json.is_boolean(), "a boolean", json, ctx);
        *static_cast<bool*>(value) = json.get<bool>();
        return;
    case ShapeKind::Int:
        ReadInteger(value, shape.Size, shape.Signed, json, ctx);
        return;
    case ShapeKind::Float:
        ReadFloating(*static_cast<float*>(value), json, ctx);
        return;
    case ShapeKind::Double:
        ReadFloating(*static_cast<double*>(value), json, ctx);
        return;
    case ShapeKind::String:
        ExpectKind(json.is_string(), "a text", json, ctx);
        *static_cast<std::string*>(value) = json.get<std::string>();
        return;
    case ShapeKind::Enum: {
        if (json.is_string()) {
            if (shape.Named && shape.Parse(json.get_ref<const std::string&>(), value)) return;
            ctx.Fail("unknown value " + json.dump() + " of " + shape.EnumName());
        }
        if (json.is_number()) {
            // The number goes into a local buffer, large and aligned enough for each integer size,
            // so that the name check can run before the field changes. With members 1 to 4, the
            // number 3 is accepted and 7 fails. An enum without a name table takes any number that
            // fits.
            alignas(std::uint64_t) unsigned char number[sizeof(std::uint64_t)] = {};
            ReadInteger(number, shape.Size, shape.Signed, json, ctx);
            if (shape.Named && !shape.NameOf(number))
                ctx.Fail("value " + json.dump() + " names no member of " + shape.EnumName());
            // ReadInteger wrote exactly this many bytes at the start of the buffer, so the copy is
            // right for either byte order.
            std::memcpy(value, number, shape.Size);
            return;
        }
        ExpectKind(false, "a name or a number", json, ctx);
        return;
    }
    case ShapeKind::Ref:
        if (json.is_null()) {
            // Null is stored as empty text, which WriteValue turns back into null.
            shape.Assign(value, std::string());
            return;
        }
        ExpectKind(json.is_string(), "an object path", json, ctx);
        shape.Assign(value, json.get<std::string>());
        return;
    case ShapeKind::Asset: {
        if (json.is_null()) {
            shape.Assign(value, std::string());
            return;
        }
        ExpectKind(json.is_string(), "an asset key", json, ctx);
        const auto& key = json.get_ref<const std::string&>();
        // Only the key is stored here, not the asset. An empty key means no asset, so there is
        // nothing to check.
        if (!key.empty()) ctx.CheckAssetReference(key, shape.Info(ctx.Registry()));
        shape.Assign(value, key);
        return;
    }
    case ShapeKind::List:
    case ShapeKind::BoolList: {
        ExpectKind(json.is_array(), "an array", json, ctx);
        Box items(shape);
        shape.Reserve(items.Get(), json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = ctx.Index(i);
            if (shape.Kind == ShapeKind::BoolList) {
                // The items of a bit list cannot be addressed one by one, so each is read into a
                // plain bool and then pushed.
                bool bit = false;
                ReadValue(ShapeOf<bool>, &bit, json[i], ctx);
                shape.PushBit(items.Get(), bit);
            } else {
                // Append returns the address of the new item, which is filled in place. The
                // pointer is finished with before the next Append can move the items.
                ReadValue(*shape.Item, shape.Append(items.Get()), json[i], ctx);
            }
        }
        items.MoveInto(value);
        return;
    }
    case ShapeKind::Optional: {
        // Null always empties the optional, so the item's own reader never sees it.
        if (json.is_null()) {
            shape.Reset(value);
            return;
        }
        Box item(shape);
        ReadValue(*shape.Item, shape.Emplace(item.Get()), json, ctx);
        item.MoveInto(value);
        return;
    }
    case ShapeKind::Map: {
        ExpectKind(json.is_object(), "an object", json, ctx);
        Box items(shape);
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto scope = ctx.Key(it.key());
            ReadValue(*shape.Item, shape.Insert(items.Get(), it.key()), it.value(), ctx);
        }
        items.MoveInto(value);
        return;
    }
    case ShapeKind::Record:
        // The type is fixed by the field, so a "$type" here may only confirm it.
        ReadRecord(shape.Model(), value, json, ctx, true);
        return;
    case ShapeKind::Shared:
        Walker::ReadShared(shape, value, json, ctx);
        return;
    case ShapeKind::Leaf:
        shape.LeafRead(value, json, ctx);
        return;
    }
}

// The counterpart of ReadValue, with the same switch over kinds. The value is not const because
// writing a record calls its BeforeSerialize hook.
Json WriteValue(const Shape& shape, void* value, WriteContext& ctx) {
    switch (shape.Kind) {
    case ShapeKind::Bool: return Json(*static_cast<const bool*>(value));
    case ShapeKind::Int: return WriteInteger(value, shape.Size, shape.Signed);
    case ShapeKind::Float: {
        const float number = *static_cast<const float*>(value);
        // JSON has no infinity or NaN, and the library would print null in their place.
        if (!std::isfinite(number)) ctx.Fail("cannot write a number that is not finite");
        // The shortest text that reads back as this float, so 0.1f is written as 0.1.
        char text[32];
        // Widening 0.1f directly would print 0.10000000149011612. The shortest text is "0.1", and
        // parsing that gives the double that prints as 0.1. The buffer holds the shortest text of
        // any float, so the error can be ignored.
        auto [end, error] = std::to_chars(text, text + sizeof text, number);
        (void)error;
        return Json(std::strtod(std::string(text, end).c_str(), nullptr));
    }
    case ShapeKind::Double: {
        const double number = *static_cast<const double*>(value);
        if (!std::isfinite(number)) ctx.Fail("cannot write a number that is not finite");
        return Json(number);
    }
    case ShapeKind::String: return Json(*static_cast<const std::string*>(value));
    case ShapeKind::Enum:
        // A value without a name falls through to its number.
        if (shape.Named)
            if (const std::string* name = shape.NameOf(value)) return Json(*name);
        return WriteInteger(value, shape.Size, shape.Signed);
    case ShapeKind::Ref:
    case ShapeKind::Asset: {
        const std::string& text = shape.Text(value);
        return text.empty() ? Json(nullptr) : Json(text);
    }
    case ShapeKind::List:
    case ShapeKind::BoolList: {
        Json array = Json::array();
        const std::size_t count = shape.Count(value);
        for (std::size_t i = 0; i < count; ++i) {
            auto scope = ctx.Index(i);
            if (shape.Kind == ShapeKind::BoolList)
                array.push_back(Json(shape.GetBit(value, i)));
            else
                array.push_back(WriteValue(*shape.Item, shape.At(value, i), ctx));
        }
        return array;
    }
    case ShapeKind::Optional: {
        void* item = shape.Get(value);
        return item ? WriteValue(*shape.Item, item, ctx) : Json(nullptr);
    }
    case ShapeKind::Map: {
        // The callback captures nothing, so the item shape, the context and the output travel
        // through the untyped pointer.
        struct State {
            const Shape& Item;
            WriteContext& Ctx;
            Json Object = Json::object();
        } state{*shape.Item, ctx};
        shape.ForEach(value, &state, [](void* raw, const std::string& key, void* item) {
            auto& s = *static_cast<State*>(raw);
            auto scope = s.Ctx.Key(key);
            s.Object[key] = WriteValue(s.Item, item, s.Ctx);
        });
        // A member of a local is not moved on return by itself; without the move the whole object
        // would be copied.
        return std::move(state.Object);
    }
    case ShapeKind::Record: return WriteRecord(shape.Model(), value, ctx);
    case ShapeKind::Shared: return Walker::WriteShared(shape, value, ctx);
    case ShapeKind::Leaf: {
        Json out;
        shape.LeafWrite(value, ctx, out);
        return out;
    }
    }
    // Reached only with a kind outside the cases above.
    return Json();
}

// Passes each Ref reachable from the value to the visitor, going through lists, optionals, maps,
// records and shared objects.
void VisitValue(const Shape& shape, void* value, const RefVisitor& visitor) {
    // Skips whole branches whose type cannot contain a Ref, without looking at their items.
    if (!shape.MayHoldRefs) return;
    switch (shape.Kind) {
    case ShapeKind::Ref: visitor(shape.AsRef(value)); return;
    case ShapeKind::List: {
        const std::size_t count = shape.Count(value);
        for (std::size_t i = 0; i < count; ++i) VisitValue(*shape.Item, shape.At(value, i), visitor);
        return;
    }
    case ShapeKind::Optional:
        if (void* item = shape.Get(value)) VisitValue(*shape.Item, item, visitor);
        return;
    case ShapeKind::Map:
    {
        struct State {
            const Shape& Item;
            const RefVisitor& Visitor;
        } state{*shape.Item, visitor};
        shape.ForEach(value, &state, [](void* raw, const std::string&, void* item) {
            auto& s = *static_cast<State*>(raw);
            VisitValue(s.Item, item, s.Visitor);
        });
        return;
    }
    case ShapeKind::Record: VisitRecord(shape.Model(), value, visitor); return;
    case ShapeKind::Shared: Walker::VisitShared(shape, value, visitor); return;
    case ShapeKind::Leaf:
        if (shape.LeafVisit) shape.LeafVisit(value, visitor);
        return;
    // Numbers, texts, enums, bit lists and asset keys have no Ref to visit.
    default: return;
    }
}

// Walks the members of the JSON, not the fields, so a field that is absent keeps the value it had
// and an unknown member fails. The hooks run once all members are read: AfterDeserialize first, so
// that Validate sees whatever it changed.
void ReadRecord(const RecordModel& model, void* object, const Json& json, ReadContext& ctx, bool checkType) {
    ExpectKind(json.is_object(), "an object", json, ctx);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& name = it.key();
        if (name == "$type") {
            // ReadSelf and ReadAs pass false, so "$type" is then skipped without a check;
            // ReadShared, for one, has already resolved it. Otherwise the simple and the qualified
            // name are both accepted.
            if (checkType) {
                auto scope = ctx.Member("$type");
                const Json& type = it.value();
                ExpectKind(type.is_string(), "a type name", type, ctx);
                const TypeInfo& info = model.Info(ctx.Registry());
                const auto& typeName = type.get_ref<const std::string&>();
                if (typeName != info.SimpleName() && typeName != info.QualifiedName())
                    ctx.Fail("type '" + typeName + "' does not match " + info.SimpleName());
            }
            continue;
        }
        // Must come before the member's scope is opened, after which the path is no longer at the
        // root. Deeper down, "$key" fails as an unknown field, since AddField refuses names that
        // start with '$'.
        if (name == "$key" && ctx.AtRoot()) continue;
        auto scope = ctx.Member(name);
        const FieldEntry* field = model.FindField(name);
        // The next line uses the field, so it depends on Fail not returning.
        if (!field) ctx.Fail("unknown field");
        if (!field->Member) ctx.Fail("this field is only written");
        ReadValue(*field->Type, field->Address(object), it.value(), ctx);
    }
    model.AfterDeserialize(object);
    model.Validate(object, ctx);
}

Json WriteRecord(const RecordModel& model, void* object, WriteContext& ctx) {
    // The hook runs before any field is read, so its changes are part of the output.
    model.BeforeSerialize(object);
    Json json = Json::object();
    for (const auto& field : model.Fields) {
        auto scope = ctx.Member(field.Name);
        if (field.Member) {
            json[field.Name] = WriteValue(*field.Type, field.Address(object), ctx);
        } else {
            // The shared pointer keeps the computed value alive until it has been written.
            std::shared_ptr<void> value = field.Compute(field.Owner(object));
            json[field.Name] = WriteValue(*field.Type, value.get(), ctx);
        }
    }
    return json;
}

// Fields that are only written are skipped, as no member of the object stands behind them.
void VisitRecord(const RecordModel& model, void* object, const RefVisitor& visitor) {
    for (const auto& field : model.Fields)
        if (field.Member && field.Type->MayHoldRefs) VisitValue(*field.Type, field.Address(object), visitor);
}

// Tells whether CopyRecord may be used for the model. The answer is worked out once and kept in
// the model; a single field without CopyAssign, or with a type that does not copy by value, makes
// it No.
bool CopiesByValue(const RecordModel& model) {
    using CopyCheck = RecordModel::CopyCheck;
    std::lock_guard lock(CopyCheckMutex());
    if (model.Copies == CopyCheck::Unknown) {
        model.Copies = CopyCheck::Checking;
        bool all = true;
        for (const auto& field : model.Fields) all = all && field.CopyAssign && field.Type->CopiesByValue();
        model.Copies = all ? CopyCheck::Yes : CopyCheck::No;
    }
    // Checking counts as yes here. A record that reaches itself through one of its fields thus
    // ends the recursion, and its other fields decide the answer.
    return model.Copies != CopyCheck::No;
}

// Calls CopyAssign without testing it, so it needs a model for which CopiesByValue returned true.
// AfterDeserialize then runs as it does after a read, but Validate does not.
void CopyRecord(const RecordModel& model, void* to, const void* from) {
    for (const auto& field : model.Fields) field.CopyAssign(field.Address(to), field.Address(const_cast<void*>(from)));
    model.AfterDeserialize(to);
}

void RecordModel::AddField(FieldEntry field) {
    // Names starting with '$' are kept for members such as "$type" and "$key", which ReadRecord
    // handles itself.
    if (field.Name.empty() || field.Name.front() == '$')
        throw std::logic_error("invalid field name '" + field.Name + "' in " + TypeName());
    // The index stored is the position the field is about to take: the third field gets 2. The
    // push must therefore follow directly, and fields must never be reordered.
    if (!FieldIndex.emplace(field.Name, Fields.size()).second)
        throw std::logic_error("field '" + field.Name + "' declared twice in " + TypeName());
    Fields.push_back(std::move(field));
}

void RecordModel::AddBase(BaseEntry base) {
    for (const auto& known : Bases)
        if (known.Type == base.Type) return; // reached again through another path
    Bases.push_back(std::move(base));
}

// Null for an unknown name. The pointer leads into Fields, so do not keep it across AddField,
// which may move the entries.
const FieldEntry* RecordModel::FindField(const std::string& name) const {
    auto found = FieldIndex.find(name);
    return found == FieldIndex.end() ? nullptr : &Fields[found->second];
}

// Null when the type is not declared. ReadShared asks this even when the object has exactly the
// field's type, so the list must hold the type itself too.
const BaseEntry* RecordModel::FindBase(std::type_index type) const {
    for (const auto& base : Bases)
        if (base.Type == type) return &base;
    return nullptr;
}

namespace {

// A class's TypeInfo over its model.
class RecordTypeInfo final : public TypeInfo {
public:
    // The ops are kept by reference and must outlive this object.
    RecordTypeInfo(std::string qualifiedName, std::type_index type, const TypeOps& ops)
        : TypeInfo(std::move(qualifiedName), type), _ops(ops) {}

    // A missing New function is the test, so a class without a default constructor counts as
    // abstract too.
    bool IsAbstract() const override { return _ops.New == nullptr; }
    bool DerivesFrom(std::type_index base) const override { return Model().FindBase(base) != nullptr; }
    std::vector<std::string> FieldNames() const override {
        std::vector<std::string> names;
        for (const auto& field : Model().Fields) names.push_back(field.Name);
        return names;
    }

    std::any New() const override {
        if (!_ops.New)
            throw InvalidOperationException("Type '" + QualifiedName() + "' cannot be created: it is abstract or has no default constructor");
        return _ops.New();
    }
    void ReadSelf(const std::any& self, const Json& json, ReadContext& ctx) const override {
        ReadRecord(Model(), _ops.Self(self), json, ctx, false);
    }
    Json WriteSelf(const std::any& self, WriteContext& ctx, bool withType) const override {
        return WriteObject(_ops.Self(self), ctx, withType);
    }
    void ForEachRefSelf(const std::any& self, const RefVisitor& visitor) const override { Visit(_ops.Self(self), visitor); }
    const void* Identity(const std::any& self) const override { return Model().Identity(_ops.Self(self)); }

protected:
    // Gives an empty any when the target is not a declared base, where Downcast throws; the caller
    // has to check.
    std::any CastShared(const std::any& self, std::type_index to) const override {
        const BaseEntry* base = Model().FindBase(to);
        return base ? base->Upcast(self) : std::any();
    }
    // The object arrives as a pointer to the base. It must be cast down first, because the field
    // addresses are computed from the derived object, which can start at a different address.
    void ReadAs(std::type_index base, const std::any& object, const Json& json, ReadContext& ctx) const override {
        ReadRecord(Model(), Downcast(base, object), json, ctx, false);
    }
    Json WriteAs(std::type_index base, const std::any& object, WriteContext& ctx, bool withType) const override {
        return WriteObject(Downcast(base, object), ctx, withType);
    }
    void ForEachRefAs(std::type_index base, const std::any& object, const RefVisitor& visitor) const override {
        Visit(Downcast(base, object), visitor);
    }

private:
    const RecordModel& Model() const { return _ops.Model(); }

    void Visit(void* object, const RefVisitor& visitor) const {
        // Enter is asked by the object's identity, so an object shared by two fields, or one that
        // refers back to itself, is walked once and cycles end.
        if (visitor.Enter(Model().Identity(object))) VisitRecord(Model(), object, visitor);
    }

    void* Downcast(std::type_index base, const std::any& object) const {
        const BaseEntry* record = Model().FindBase(base);
        // Two different failures: here the base was never declared for this class, and below the
        // object itself is of another type.
        if (!record) throw InvalidOperationException(Demangle(base.name()) + " is not a declared base of " + QualifiedName());
        void* self = record->Downcast(object);
        if (!self) throw InvalidOperationException("The object is not a " + QualifiedName());
        return self;
    }

    Json WriteObject(void* object, WriteContext& ctx, bool withType) const {
        Json fields = WriteRecord(Model(), object, ctx);
        if (!withType) return fields;
        // The fields are moved into a new object because members keep their insertion order and
        // "$type" has to come first.
        Json json = Json::object();
        // The simple name is written only when exactly one type in this registry has it. With two
        // classes of that name in different namespaces, or none registered, the qualified name is
        // written.
        json["$type"] = ctx.Registry().FindByName(SimpleName()).size() == 1 ? SimpleName() : QualifiedName();
        for (auto it = fields.begin(); it != fields.end(); ++it) json[it.key()] = std::move(it.value());
        return json;
    }

    const TypeOps& _ops;
};

} // namespace

// The caller owns the result; the ops are referenced, not copied.
std::unique_ptr<TypeInfo> MakeTypeInfo(std::string qualifiedName, std::type_index type, const TypeOps& ops) {
    return std::make_unique<RecordTypeInfo>(std::move(qualifiedName), type, ops);
}

} // namespace engine::content::detail
