#pragma once
// Something drawn for its object: its enabled flag is the component's, and it holds the per-object
// property block its material is drawn with. Recorded state in the headless back end.
#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace engine {

class Renderer : public Component {
public:
    // Replaces the object's properties with a copy of the block.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    // A copy of the object's properties into `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    bool HasPropertyBlock() const noexcept { return !_propertyBlock.IsEmpty(); }

    static void Describe(content::Fields<Renderer>& fields);

private:
    MaterialPropertyBlock _propertyBlock;
};

} // namespace engine
