/*
 * Hands the authored cutscene configurations to the container and checks them against the scene
 * content they point to. InstallBindings wraps the list for CutsceneService, which looks
 * configurations up by name at run time. Validate walks the known cutscene names, finds the
 * configuration of each, then reads the scene's document and lets CollectControllers search its
 * object tree for controller components. The check works on the JSON and the type registry, so it
 * loads no scene itself.
 */
#include "game/screens/Cutscene/CutsceneInstaller.h"

#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/EnumNames.h"
#include "engine/content/FieldCodecs.h"
#include "engine/content/TypeInfo.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Scene/ISceneService.h"
#include "game/screens/Cutscene/CutsceneController.h"
#include "game/screens/Cutscene/CutsceneService.h"

namespace Tumblewick::Cutscene {
namespace {

// A value without a known name is shown as its number. CollectControllers can produce one, since
// it casts an authored integer as it stands: 99 prints as "99" if no name has that value.
std::string NameText(CutsceneNames name) {
    const std::string* text = DescribeEnum(name).NameOf(name);
    return text ? *text : std::to_string(static_cast<int>(name));
}

// The names under which the scene's cutscene controllers register (the field's default when it is
// not authored).
void CollectControllers(const engine::content::Json& objects, const engine::content::TypeRegistry& registry,
                        std::vector<CutsceneNames>& found) {
    // This also ends the recursion: a Children value that is null or not an array adds nothing.
    if (!objects.is_array()) return;
    for (const auto& object : objects) {
        if (!object.is_object()) continue;
        if (auto components = object.find("Components"); components != object.end() && components->is_array())
            for (const auto& component : *components) {
                auto type = component.find("$type");
                if (type == component.end() || !type->is_string()) continue;
                const auto* info = registry.Find(type->get<std::string>());
                // Types derived from CutsceneController count too, which is how the concrete
                // controllers are found. Types the registry does not know and other components are
                // passed over.
                if (!info || !info->DerivesFrom(typeid(CutsceneController))) continue;
                CutsceneNames name = CutsceneController::DefaultCutsceneName;
                if (auto field = component.find("CutsceneName"); field != component.end()) {
                    if (field->is_string()) {
                        // Text that parses to no name leaves the default in place.
                        if (auto parsed = DescribeEnum(name).Parse(field->get<std::string>())) name = *parsed;
                    } else if (field->is_number_integer()) {
                        name = static_cast<CutsceneNames>(field->get<int>());
                    }
                }
                found.push_back(name);
            }
        if (auto children = object.find("Children"); children != object.end()) CollectControllers(*children, registry, found);
    }
}

} // namespace

void CutsceneInstaller::InstallBindings() {
    auto configurations = std::make_shared<CutsceneConfigurations>();
    // The pointers are copied, so the installer and the service share the same configuration
    // objects.
    for (const auto& configuration : _configurations) configurations->Items.push_back(configuration);
    GetContainer().Bind<CutsceneConfigurations>().FromInstance(configurations).WhenInjectedInto<CutsceneService>();
    GetContainer().BindInterfacesTo<CutsceneService>().AsSingle();
}

void CutsceneInstaller::Validate(const engine::content::ReadContext& ctx) const {
    // Empty entries have to be reported first, because the loops below dereference the entries;
    // this relies on FailAt not returning.
    for (std::size_t i = 0; i < _configurations.size(); ++i)
        if (!_configurations[i]) ctx.FailAt(".Configurations[" + std::to_string(i) + "]", "a configuration is empty");
    // Going through the names, not the configurations, is what finds a name that has no
    // configuration at all.
    for (const auto& [text, name] : DescribeEnum(CutsceneNames{}).Entries()) {
        std::size_t count = 0, at = 0;
        // The comma puts both steps under the if. With the name at indices 0 and 2, count and at
        // both end as 2 and the check below fails; at is meaningful when count is 1.
        for (std::size_t i = 0; i < _configurations.size(); ++i)
            if (_configurations[i]->Name == name) ++count, at = i;
        if (count != 1)
            ctx.FailAt(".Configurations", "the cutscene " + text + " needs exactly one configuration (it has " + std::to_string(count) + ")");
        const auto& scene = _configurations[at]->Scene;
        const std::string where = ".Configurations[" + std::to_string(at) + "].Scene";
        if (!scene.RuntimeKeyIsValid()) ctx.FailAt(where, "the cutscene " + text + " names no scene");
        if (!ctx.Database()) continue; // read outside a content database: the scene cannot be looked at
        auto document = ctx.Database()->Document(scene.RuntimeKey());
        std::vector<CutsceneNames> controllers;
        if (auto objects = document->find("Objects"); objects != document->end())
            CollectControllers(*objects, ctx.Database()->Registry(), controllers);
        // None and several both fail here, so front() below has its single element.
        if (controllers.size() != 1)
            ctx.FailAt(where, "the scene " + scene.RuntimeKey() + " of the cutscene " + text + " must hold exactly one cutscene controller (it holds " +
                                  std::to_string(controllers.size()) + ")");
        if (controllers.front() != name)
            ctx.FailAt(where, "the controller in the scene " + scene.RuntimeKey() + " registers as " + NameText(controllers.front()) +
                                  ", not as " + text);
    }
}

void CutsceneInstaller::Describe(engine::content::Fields<CutsceneInstaller>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    // The key matches the path in Validate's messages, so an error points at the authored field.
    fields.Field("Configurations", &CutsceneInstaller::_configurations);
}

TW_REGISTER_TYPE(CutsceneInstaller);
TW_REGISTER_TYPE(CutsceneConfiguration);

} // namespace Tumblewick::Cutscene
