/*
 * Turns the two user-data models into JSON objects and back, one named property per field. Both
 * readers share ReadProperties, which walks the object and lets a callback choose the field for
 * each name, while nested values go through the generic save functions. A bad property is
 * contained where it occurs, so the rest of the save still loads.
 */
#include "framework/services/UserData/SaveFile/UserDataModelSaveType.h"

namespace Hearthkit::UserData::SaveFile {

using engine::storage::Json;
using engine::storage::ReadSaveValue;
using engine::storage::SaveReadContext;
using engine::storage::WriteSaveValue;

namespace {

// Each member in file order: a known name replaces its field, others are skipped.
template <class Model, class OnProperty>
Model ReadProperties(const Json& json, SaveReadContext& ctx, OnProperty onProperty) {
    if (!json.is_object()) ctx.Mismatch("an object", json);
    // Properties absent from the file keep the values of this default model, for example empty
    // maps.
    Model model;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Has to be a named local, so that the member's scope stays open while its value is read.
        auto scope = ctx.Member(it.key());
        // If Counters holds a text, for example, it is skipped and a Flags property after it is
        // still read.
        ctx.SkipOnMismatch([&] { onProperty(model, it.key(), it.value()); });
    }
    return model;
}

template <class Field>
void ReadInto(Field& field, const Json& json, SaveReadContext& ctx) {
    // Assigns the whole value rather than merging, so a repeated Flags property leaves only the
    // entries of the last one.
    field = ReadSaveValue<Field>(json, ctx);
}

} // namespace

Json UserDataModelSaveType::Write(const UserDataModel& value) const {
    Json json = Json::object();
    json["UserId"] = WriteSaveValue(value.UserId);
    json["Contents"] = WriteSaveValue(value.Contents);
    return json;
}

UserDataModel UserDataModelSaveType::Read(const Json& json, SaveReadContext& ctx) const {
    return ReadProperties<UserDataModel>(json, ctx, [&](UserDataModel& model, const std::string& name, const Json& value) {
        if (name == "UserId")
            ReadInto(model.UserId, value, ctx);
        else if (name == "Contents")
            ReadInto(model.Contents, value, ctx);
    });
}

Json UserContentDataModelSaveType::Write(const UserContentDataModel& value) const {
    Json json = Json::object();
    // The file layout puts Data before Counters, unlike the declaration order in the model.
    json["Data"] = WriteSaveValue(value.Data);
    json["Counters"] = WriteSaveValue(value.Counters);
    json["Flags"] = WriteSaveValue(value.Flags);
    json["Timers"] = WriteSaveValue(value.Timers);
    return json;
}

UserContentDataModel UserContentDataModelSaveType::Read(const Json& json, SaveReadContext& ctx) const {
    return ReadProperties<UserContentDataModel>(json, ctx, [&](UserContentDataModel& model, const std::string& name, const Json& value) {
        if (name == "Data")
            ReadInto(model.Data, value, ctx);
        else if (name == "Counters")
            ReadInto(model.Counters, value, ctx);
        else if (name == "Flags")
            ReadInto(model.Flags, value, ctx);
        else if (name == "Timers")
            ReadInto(model.Timers, value, ctx);
    });
}

TW_REGISTER_SAVE_TYPE(UserDataModel, UserDataModelSaveType, UserDataSaveTypePriority);
TW_REGISTER_SAVE_TYPE(UserContentDataModel, UserContentDataModelSaveType, UserDataSaveTypePriority);
TW_REGISTER_SAVE_TYPE(std::vector<UserDataModel>, UserDataModelArraySaveType, UserDataSaveTypePriority);
TW_REGISTER_SAVE_TYPE(std::vector<UserContentDataModel>, UserContentDataModelArraySaveType, UserDataSaveTypePriority);

} // namespace Hearthkit::UserData::SaveFile
