/*
 * Records playing state and play counts, either on this system alone or on those found by a walk
 * from its game object.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        if (auto go = GetGameObject()) {
            go->ForEachComponentInChildren<ParticleSystem>(true, [](ParticleSystem& system) {
                system._playing = true;
                ++system._playCount;
            });
            // The walk replaces the lines below; running both would count one play twice for a
            // system the walk reaches.
            return;
        }
    }
    // Also reached with withChildren set when there is no game object. Playing again without a
    // Stop still raises the count.
    _playing = true;
    ++_playCount;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) {
        if (auto go = GetGameObject()) {
            go->ForEachComponentInChildren<ParticleSystem>(true, [](ParticleSystem& system) { system._playing = false; });
            return;
        }
    }
    _playing = false;
}

void ParticleSystem::Describe(content::Fields<ParticleSystem>&) {}

} // namespace engine

TW_REGISTER_COMPONENT(engine::ParticleSystem);
