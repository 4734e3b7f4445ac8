#pragma once
// The tween manager: it owns every live tween and advances them in creation order, each on its
// clock: physics-step tweens in the Player's FixedTweens phase, scaled ones in Tweens and unscaled
// ones in UnscaledTweens. It hooks itself into the current Player when the first tween is made
// (and into the next Player once that one is gone, dropping the old Player's tweens); without a
// Player, Update drives it by hand.
#include "engine/base/Recycler.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <memory>

namespace engine {

class Transform;

class Tweens {
public:
    Tweens() = delete;

    template <class T>
    static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter,
                                          T end, float duration) {
        auto tween = MakeRecycled<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
        Add(tween);
        return tween;
    }
    static std::shared_ptr<Sequence> NewSequence();

    // Transform shortcuts; each targets the transform.
    static std::shared_ptr<Tweener<Vector3>> Move(const std::shared_ptr<Transform>& transform, Vector3 end, float duration);
    static std::shared_ptr<Tweener<Vector3>> LocalMove(const std::shared_ptr<Transform>& transform, Vector3 end,
                                                       float duration);
    // One axis of the local position; the other two are left to other tweens.
    static std::shared_ptr<Tweener<float>> LocalMoveX(const std::shared_ptr<Transform>& transform, float end, float duration);
    static std::shared_ptr<Tweener<float>> LocalMoveY(const std::shared_ptr<Transform>& transform, float end, float duration);
    static std::shared_ptr<Tweener<float>> LocalMoveZ(const std::shared_ptr<Transform>& transform, float end, float duration);
    static std::shared_ptr<Tweener<Vector3>> Scale(const std::shared_ptr<Transform>& transform, Vector3 end, float duration);
    static std::shared_ptr<Tweener<Vector3>> Scale(const std::shared_ptr<Transform>& transform, float end, float duration) {
        return Scale(transform, Vector3(end, end, end), duration);
    }
    // Shakes the local position around where it is when the shake starts, `vibrato` moves a second,
    // each in a direction within `randomness` degrees of the opposite of the last one, the strength
    // falling to 0; it ends where it started. Directions come from the global engine::Random.
    static std::shared_ptr<Tween> ShakePosition(const std::shared_ptr<Transform>& transform, float duration,
                                                Vector3 strength, int vibrato = 10, float randomness = 90.f);

    // Kills the tweens whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Live tweens the manager plays itself (tweens inside sequences are not counted).
    static std::size_t ActiveCount();

    // Advances the tweens of `clock` by `seconds`, as a Player phase does.
    static void Update(TweenClock clock, float seconds);

    static void Add(const std::shared_ptr<Tween>& tween);
};

} // namespace engine
