#include "engine/render/Animator.h"

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"

namespace engine {

void Animator::Describe(content::Fields<Animator>& fields) { fields.Field("Speed", &Animator::_speed); }

} // namespace engine

TW_REGISTER_COMPONENT(engine::Animator);
