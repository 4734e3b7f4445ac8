/*
 * Checks a world as it loads, so that a bad template stops the load instead of failing during a
 * run. Validate first tests the world's own fields, then walks levels, segments and blocks to
 * gather the template keys they place, and adds the keys those templates lend in turn. Each
 * gathered key must exist and have an object name of its own, and templates placed as obstacles or
 * collectables must carry the matching component on their root.
 */
#include "game/runner/Level/Data/WorldData.h"

#include <map>
#include <set>

#include "engine/content/ContentDatabase.h"
#include "engine/content/Json.h"
#include "engine/content/Registration.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Runtime/Collectable.h"
#include "game/runner/Level/Runtime/Obstacle.h"

namespace Tumblewick::Level::Data {

namespace {

// The field of the environment component that names its street tile template.
constexpr const char* StreetTemplateField = "StreetAssetAddress";
// The field of the ferret's show data that names its hole data.
constexpr const char* HoleDataField = "HoleObstacleData";

// Templates by key, with the id of the first data that places each (for the error line).
using PlacedTemplates = std::map<std::string, std::string>;

// Walks a group down to its items and records the template of each plain obstacle. A group gives
// only what its items give; an address of its own is not looked at.
void AddObstacleTemplates(const std::shared_ptr<ObstacleData>& data, std::set<std::string>& keys, PlacedTemplates& obstacles,
                          std::set<const void*>& seen) {
    // Data shared by many blocks is walked once, and a group that reaches itself through its items
    // ends here instead of recursing for ever.
    if (!data || !seen.insert(data.get()).second) return;
    if (auto group = std::dynamic_pointer_cast<ObstacleDataGroup>(data)) {
        if (group->ObstacleDataList().Items)
            for (const auto& item : *group->ObstacleDataList().Items) AddObstacleTemplates(item.Item, keys, obstacles, seen);
        return;
    }
    if (data->AssetAddress().RuntimeKeyIsValid()) {
        keys.insert(data->AssetAddress().RuntimeKey());
        // emplace keeps the first id: if two obstacles share a template, a later error names the
        // one met first.
        obstacles.emplace(data->AssetAddress().RuntimeKey(), data->Id());
    }
}

// Whether a component of the template's root object is a `Kind` (the level service takes the
// placed object's component from its root).
template <class Kind>
bool RootHas(const engine::content::ContentDatabase& database, const engine::content::Json& object) {
    // Works on the template's JSON, so no object is built. A component with no type name, or with
    // one the registry does not know, is passed over and does not count as a match.
    auto components = object.find("Components");
    if (components == object.end() || !components->is_array()) return false;
    for (const auto& component : *components) {
        auto type = component.find("$type");
        if (type == component.end() || !type->is_string()) continue;
        const engine::content::TypeInfo* info = database.Registry().Find(type->get<std::string>());
        if (info && info->IsA<Kind>()) return true;
    }
    return false;
}

// Templates that the components of a template (anywhere below its root) lend in turn: an
// environment's street tiles, a ferret's holes.
void AddLentTemplates(engine::content::ContentDatabase& database, const engine::content::Json& object, std::set<std::string>& keys,
                      PlacedTemplates& obstacles) {
    // A missing field and one that is not a string both give an empty string, which the callers
    // take as nothing lent.
    auto text = [](const engine::content::Json& component, const char* field) -> std::string {
        auto found = component.find(field);
        return found != component.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (auto components = object.find("Components"); components != object.end() && components->is_array())
        for (const auto& component : *components) {
            // Components are recognised by having the field, whatever their type. A street key
            // goes in untested, so the existence check in Validate reports it if it is missing.
            if (std::string street = text(component, StreetTemplateField); !street.empty()) keys.insert(street);
            // The field names obstacle data, not a template, so the data is loaded to get its
            // template key. A name the index lacks is skipped here.
            if (std::string hole = text(component, HoleDataField); !hole.empty() && database.Index().Contains(hole))
                if (auto data = database.Load<ObstacleData>(hole); data && data->AssetAddress().RuntimeKeyIsValid()) {
                    keys.insert(data->AssetAddress().RuntimeKey());
                    // Lent holes count as obstacles, so their templates must pass the same root
                    // component test as placed ones.
                    obstacles.emplace(data->AssetAddress().RuntimeKey(), data->Id());
                }
        }
    if (auto children = object.find("Children"); children != object.end() && children->is_array())
        for (const auto& child : *children) AddLentTemplates(database, child, keys, obstacles);
}

} // namespace

void WorldData::Describe(engine::content::Fields<WorldData>& f) {
    f.Base<::Tumblewick::Data::TumblewickDataAsset>();
    f.Field("BonusPathType", &WorldData::_bonusPathType);
    f.Field("LevelEndAssetAddress", &WorldData::_levelEndAssetAddress);
    f.Field("LevelEndBonusAssetAddress", &WorldData::_levelEndBonusAssetAddress);
    f.Field("Levels", &WorldData::_levels);
    f.Field("BonusPathCameraEffect", &WorldData::_bonusPathCameraEffect);
}

void WorldData::Validate(const engine::content::ReadContext& ctx) const {
    namespace C = ContentChecks;
    // The lines below dereference _levels and its entries, so these checks rely on Fail not
    // returning.
    if (!_levels || _levels->Count() == 0) C::Fail(ctx, ".Levels", "the world has no level");
    for (int i = 0; i < _levels->Count(); ++i)
        if (!(*_levels)[i]) C::Fail(ctx, ".Levels", "level " + std::to_string(i + 1) + " is empty");
    if (!_levelEndAssetAddress.RuntimeKeyIsValid()) C::Fail(ctx, ".LevelEndAssetAddress", "the world needs its level-end template");
    if (!_levelEndBonusAssetAddress.RuntimeKeyIsValid())
        C::Fail(ctx, ".LevelEndBonusAssetAddress", "the world needs its bonus level-end template");

    // Without a database no key can be looked up, so only the world's own fields are checked.
    engine::content::ContentDatabase* database = ctx.Database();
    if (!database) return;

    // Every template the levels lend from the pools, which key them by object name.
    std::set<std::string> keys{_levelEndAssetAddress.RuntimeKey(), _levelEndBonusAssetAddress.RuntimeKey()};
    // One set for the whole walk, so obstacle data used by several levels is expanded once.
    std::set<const void*> seen;
    std::set<std::string> environments;
    PlacedTemplates obstacles;
    PlacedTemplates collectables;
    // Segments, blocks, cells and collectable data are dereferenced untested and must not be null
    // here; obstacle data may be, as AddObstacleTemplates tests it.
    for (int i = 0; i < _levels->Count(); ++i)
        for (const auto& segment : (*_levels)[i]->SegmentsEligible())
            for (const auto& block : segment->BlocksData()) {
                if (block->EnvironmentAssetAddress().RuntimeKeyIsValid())
                    environments.insert(block->EnvironmentAssetAddress().RuntimeKey());
                for (const auto& cell : block->Obstacles()) AddObstacleTemplates(cell->AuthoredObstacleData(), keys, obstacles, seen);
                for (const auto& placement : block->Collectables())
                    if (const auto& data = placement->CollectableData(); data->AssetAddress().RuntimeKeyIsValid()) {
                        keys.insert(data->AssetAddress().RuntimeKey());
                        collectables.emplace(data->AssetAddress().RuntimeKey(), data->Id());
                    }
            }
    // Walks a copy because AddLentTemplates inserts into keys; a key it adds is not itself
    // expanded by this loop. Missing keys are skipped, to be reported by the existence check
    // below.
    for (const std::string& key : std::set<std::string>(keys))
        if (database->Index().Contains(key)) AddLentTemplates(*database, database->ReadJson(key), keys, obstacles);
    // Environments have their own set, so this loop can add to keys without touching what it
    // walks.
    for (const std::string& key : environments) {
        keys.insert(key);
        if (database->Index().Contains(key)) AddLentTemplates(*database, database->ReadJson(key), keys, obstacles);
    }

    // The keys are distinct, so a name already in the map means two different templates. If a/coin
    // and b/coin both hold an object named Coin, the second emplace adds nothing and found gives
    // a/coin for the message.
    std::map<std::string, std::string> keyByName;
    for (const std::string& key : keys) {
        if (!database->Index().Contains(key)) C::Fail(ctx, "", "template '" + key + "' not found");
        const auto objectTemplate = engine::ObjectTemplate::Load(*database, key);
        auto [found, added] = keyByName.emplace(objectTemplate->Name(), key);
        if (!added)
            C::Fail(ctx, "", "templates '" + found->second + "' and '" + key + "' have the same object name '" +
                                 objectTemplate->Name() + "'; pooled templates need distinct names");
    }
    // Must follow the loop above: every key recorded here is also in keys, so by now it is known
    // to exist and ReadJson has something to read.
    for (const auto& [key, id] : obstacles)
        if (!RootHas<Runtime::Obstacle>(*database, database->ReadJson(key)))
            C::Fail(ctx, "", "template '" + key + "' of obstacle '" + id + "' has no Obstacle component on its root object");
    for (const auto& [key, id] : collectables)
        if (!RootHas<Runtime::Collectable>(*database, database->ReadJson(key)))
            C::Fail(ctx, "", "template '" + key + "' of collectable '" + id + "' has no Collectable component on its root object");
}

TW_REGISTER_TYPE(WorldData);

} // namespace Tumblewick::Level::Data
