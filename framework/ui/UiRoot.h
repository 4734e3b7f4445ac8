#pragma once
// The root object of the UI: it carries the UI camera, and the layers live below it. Header-only
// apart from its registration.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <memory>

namespace Hearthkit::Ui {

class UiRoot final : public engine::Component {
public:
    // The camera on the root object, looked up on first use and then kept.
    std::shared_ptr<engine::Camera> UiCamera() const {
        auto camera = _uiCamera.lock();
        if (!camera) {
            camera = GetComponent<engine::Camera>();
            _uiCamera = camera;
        }
        return camera;
    }
    // Destroys the root object when it still exists.
    void Dispose() {
        if (IsAlive())
            if (auto go = GetGameObject(); go && go->IsAlive()) engine::Destroy(go);
    }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UiRoot>& f) { f.Base<engine::Component>(); }
    mutable std::weak_ptr<engine::Camera> _uiCamera;
};

} // namespace Hearthkit::Ui
