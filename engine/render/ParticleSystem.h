#pragma once
// A particle effect: Play and Stop, with or without the particle systems below it. Recorded state in
// the headless back end (playing flag and how often it was played).
#include "engine/core/Component.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace engine {

class ParticleSystem : public Component {
public:
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const noexcept { return _playing; }
    int PlayCount() const noexcept { return _playCount; }

    static void Describe(content::Fields<ParticleSystem>& fields);

private:
    bool _playing = false;
    int _playCount = 0;
};

} // namespace engine
