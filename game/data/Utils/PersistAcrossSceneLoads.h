#pragma once
// Keeps its scene object alive across scene loads: when the component wakes it moves its object into
// the scene kept across loads. It does nothing else.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Tumblewick::Utils {

class PersistAcrossSceneLoads final : public engine::Component {
protected:
    void Awake() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PersistAcrossSceneLoads>& f) { f.Base<engine::Component>(); }
};

} // namespace Tumblewick::Utils
