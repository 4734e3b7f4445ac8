/*
 * Builds a view by letting the container instantiate the template, then looks up the view
 * component on the resulting object.
 */
#include "framework/ui/Factory/UiFactory.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "framework/ui/View/UiView.h"

namespace Hearthkit::Ui::Factory {

std::shared_ptr<View::UiView> UiFactory::Create(const engine::ObjectTemplate& uiTemplate) {
    // The locked pointer keeps the container alive until the call returns.
    auto container = _diContainer.lock();
    if (!container) throw engine::InvalidOperationException("The UI factory's container is gone");
    auto instance = container->InstantiatePrefab(uiTemplate);
    auto view = instance ? instance->GetComponent<View::UiView>() : nullptr;
    if (!view) {
        // The caller never receives this object, so it has to be destroyed before the throw.
        engine::Destroy(instance);
        throw engine::NullReferenceException("No UiView exists in the template " + uiTemplate.Name());
    }
    return view;
}

} // namespace Hearthkit::Ui::Factory
