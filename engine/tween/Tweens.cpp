/*
 * Keeps the live tweens in one list and advances them from three Player hooks, one per clock. Each
 * pass skips tweens of other clocks, kills those whose target is gone and advances the rest.
 * Callbacks can add or kill tweens in the middle of a pass, so removal is put off: passes raise
 * Updating and set Droppable, and the outermost one compacts the list. Nothing here locks, so
 * calls must come from one thread.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Manager {
    std::vector<std::shared_ptr<Tween>> Live;
    // Watches the guard held by the Player's hooks; expired means that no hooks are feeding the
    // list.
    std::weak_ptr<int> Attachment;
    bool EverAttached = false;
    int Updating = 0;
    // A pass saw a tween that Compact would drop (done, killed or taken into a sequence); one that
    // ends after the pass looked at it is seen by the next pass, which every tween meets first.
    bool Droppable = false;
};

Manager& M() {
    static Manager manager;
    return manager;
}

// A target counts as gone when its memory is released, or when it is still held but no longer
// alive. A tween that never had a target passes.
bool TargetGone(const Tween& tween) {
    if (!tween.HasTarget()) return false;
    auto target = tween.Target().lock();
    return !target || !target->IsAlive();
}

// Sequence members are dropped too: the sequence owns them and moves them itself.
void Compact() {
    auto& live = M().Live;
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const auto& t) { return !t->IsActive() || t->IsInSequence(); }),
               live.end());
}

// Hooks the manager to the current Player, once per Player. Without one it returns, and the tweens
// wait in the list until a later Add finds a Player.
void EnsureAttached() {
    auto& m = M();
    if (!m.Attachment.expired()) return;
    Player* player = Player::Current();
    if (!player) return;
    // The Player these tweens belonged to is gone: its tweens go with it.
    if (m.EverAttached) {
        for (auto& t : m.Live) t->Kill();
        m.Live.clear();
    }
    // Once this local is gone, only the three hooks own the guard, so it dies with them and
    // Attachment expires.
    auto guard = std::make_shared<int>(0);
    m.Attachment = guard;
    // Room for a busy scene's tweens, so that the list does not grow during play.
    m.Live.reserve(256);
    m.EverAttached = true;
    player->AddHook(PlayerPhase::FixedTweens, [guard] { Tweens::Update(TweenClock::Fixed, Time::FixedDeltaTime()); });
    player->AddHook(PlayerPhase::Tweens, [guard] { Tweens::Update(TweenClock::Scaled, Time::DeltaTime()); });
    player->AddHook(PlayerPhase::UnscaledTweens,
                    [guard] { Tweens::Update(TweenClock::Unscaled, Time::UnscaledDeltaTime()); });
}

// Back and forth around the start, growing weaker.
class PositionShake final : public Tween {
public:
    // Holds the transform strongly, unlike the tweens built by TransformTween, so the weak target
    // cannot expire while the shake exists; the IsAlive test in TargetGone is what ends it.
    PositionShake(std::shared_ptr<Transform> transform, float duration, Vector3 strength, int vibrato, float randomness)
        : Tween(duration), _transform(std::move(transform)), _strength(strength),
          _vibrato(vibrato > 0 ? vibrato : 1), _randomness(randomness) {
        SetEase(Ease::Linear);
    }

private:
    // Lays out the whole path once, after any delay, around the position the object has then. With
    // vibrato 10 and 0.5 s, count is 5: the origin, four swings and the origin again, six points
    // in all.
    void Startup() override {
        _origin = _transform->LocalPosition();
        int count = std::max(1, static_cast<int>(static_cast<float>(_vibrato) * Duration()));
        _points.assign(1, _origin);
        float angle = Random::Range(0.f, 360.f);
        for (int i = 1; i < count; ++i) {
            float fade = 1.f - static_cast<float>(i) / static_cast<float>(count);
            // Half a turn plus some scatter puts each swing roughly opposite the last; with
            // randomness 0 they stay on one line.
            angle += 180.f + Random::Range(-_randomness, _randomness);
            Vector3 direction = Quaternion::Euler(Vector3(0.f, 0.f, angle)) * Vector3(1.f, 0.f, 0.f);
            if (_strength.Z != 0.f) direction.Z = Random::Range(-1.f, 1.f);
            _points.push_back(_origin + Vector3(direction.X * _strength.X, direction.Y * _strength.Y,
                                                direction.Z * _strength.Z) * fade);
        }
        _points.push_back(_origin);
    }
    void ApplyProgress(float t, int) override {
        float span = t * static_cast<float>(_points.size() - 1);
        // At t = 1 the span equals the last index, which has no next point; the cap picks the last
        // segment with local = 1. There are at least two points, so size() - 2 cannot wrap.
        std::size_t index = std::min(static_cast<std::size_t>(span), _points.size() - 2);
        float local = span - static_cast<float>(index);
        _transform->SetLocalPosition(_points[index] + (_points[index + 1] - _points[index]) * local);
    }

    std::shared_ptr<Transform> _transform;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    Vector3 _origin;
    std::vector<Vector3, RecyclingAllocator<Vector3>> _points;
};

} // namespace

void Tweens::Add(const std::shared_ptr<Tween>& tween) {
    // Attach first: a new Player clears the old tweens, and this one must not go with them.
    EnsureAttached();
    M().Live.push_back(tween);
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    // An empty sequence has zero length, so it needs its items before the next scaled pass, which
    // would finish and auto-kill it.
    auto sequence = MakeRecycled<Sequence>();
    Add(sequence);
    return sequence;
}

namespace {
// A tween of one Vector3 property of a transform, targeting the transform.
std::shared_ptr<Tweener<Vector3>> TransformTween(const std::shared_ptr<Transform>& transform, Vector3 (Transform::*get)() const,
                                                 void (Transform::*set)(Vector3), Vector3 end, float duration) {
    // Weak, so that the callbacks do not keep the transform alive; once it is gone the setter does
    // nothing, and a pass on the tween's clock kills it.
    std::weak_ptr<Transform> weak = transform;
    auto tween = Tweens::To<Vector3>([weak, get] { auto t = weak.lock(); return t ? ((*t).*get)() : Vector3(); },
                                     [weak, set](Vector3 v) { if (auto t = weak.lock()) ((*t).*set)(v); }, end, duration);
    tween->SetTarget(transform);
    return tween;
}
} // namespace

std::shared_ptr<Tweener<Vector3>> Tweens::Move(const std::shared_ptr<Transform>& transform, Vector3 end, float duration) {
    return TransformTween(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

std::shared_ptr<Tweener<Vector3>> Tweens::LocalMove(const std::shared_ptr<Transform>& transform, Vector3 end,
                                                    float duration) {
    return TransformTween(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

namespace {
// A tween of one component of the local position, targeting the transform.
std::shared_ptr<Tweener<float>> LocalAxisTween(const std::shared_ptr<Transform>& transform, float Vector3::*axis, float end,
                                               float duration) {
    std::weak_ptr<Transform> weak = transform;
    auto tween = Tweens::To<float>([weak, axis] { auto t = weak.lock(); return t ? t->LocalPosition().*axis : 0.f; },
                                   [weak, axis](float v) {
                                       if (auto t = weak.lock()) {
                                           // Read afresh at each step, so tweens on other axes can
                                           // run at the same time without undoing each other.
                                           Vector3 p = t->LocalPosition();
                                           p.*axis = v;
                                           t->SetLocalPosition(p);
                                       }
                                   },
                                   end, duration);
    tween->SetTarget(transform);
    return tween;
}
} // namespace

std::shared_ptr<Tweener<float>> Tweens::LocalMoveX(const std::shared_ptr<Transform>& transform, float end, float duration) {
    return LocalAxisTween(transform, &Vector3::X, end, duration);
}

std::shared_ptr<Tweener<float>> Tweens::LocalMoveY(const std::shared_ptr<Transform>& transform, float end, float duration) {
    return LocalAxisTween(transform, &Vector3::Y, end, duration);
}

std::shared_ptr<Tweener<float>> Tweens::LocalMoveZ(const std::shared_ptr<Transform>& transform, float end, float duration) {
    return LocalAxisTween(transform, &Vector3::Z, end, duration);
}

std::shared_ptr<Tweener<Vector3>> Tweens::Scale(const std::shared_ptr<Transform>& transform, Vector3 end, float duration) {
    return TransformTween(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

std::shared_ptr<Tween> Tweens::ShakePosition(const std::shared_ptr<Transform>& transform, float duration,
                                             Vector3 strength, int vibrato, float randomness) {
    auto tween = MakeRecycled<PositionShake>(transform, duration, strength, vibrato, randomness);
    tween->SetTarget(transform);
    Add(tween);
    return tween;
}

namespace {
// Kills the manager's own live tweens that `match`; returns how many. Tweens made by a kill's
// callbacks are not looked at; removal waits for the outermost pass, so indices stay valid.
template <class Match>
int KillWhere(bool complete, Match match) {
    auto& m = M();
    ++m.Updating;
    int count = 0;
    std::size_t size = m.Live.size();
    for (std::size_t i = 0; i < size && i < m.Live.size(); ++i) {
        Tween* t = m.Live[i].get();
        if (!t->IsActive() || t->IsInSequence() || !match(*t)) continue;
        t->Kill(complete);
        ++count;
    }
    if (count > 0) m.Droppable = true;
    if (--m.Updating == 0 && m.Droppable) {
        Compact();
        m.Droppable = false;
    }
    return count;
}
} // namespace

int Tweens::Kill(const Object* target, bool complete) {
    // HasTarget keeps out tweens that never had a target: their lock() is null as well and would
    // match a null target.
    return KillWhere(complete, [target](const Tween& t) { return t.HasTarget() && t.Target().lock().get() == target; });
}

int Tweens::KillAll(bool complete) {
    return KillWhere(complete, [](const Tween&) { return true; });
}

std::size_t Tweens::ActiveCount() {
    std::size_t n = 0;
    // The list can still hold killed tweens and sequence members until a pass compacts it, so its
    // size is not the answer.
    for (auto& t : M().Live)
        if (t->IsActive() && !t->IsInSequence()) ++n;
    return n;
}

void Tweens::Update(TweenClock clock, float seconds) {
    auto& m = M();
    ++m.Updating;
    // Tweens made during the pass wait for the next one.
    std::size_t count = m.Live.size();
    for (std::size_t i = 0; i < count && i < m.Live.size(); ++i) {
        // The list only grows during a pass (removal waits for its end), so the tween stays owned.
        Tween* tween = m.Live[i].get();
        // Comes before the clock test, so a pass of any clock notices a tween to drop.
        if (!tween->IsActive() || tween->IsInSequence()) {
            m.Droppable = true;
            continue;
        }
        if (tween->Clock() != clock) continue;
        if (TargetGone(*tween)) {
            // Kills without completing: OnKill runs, OnComplete does not.
            tween->Kill();
            m.Droppable = true;
            continue;
        }
        tween->Advance(seconds);
        if (!tween->IsActive() || tween->IsInSequence()) m.Droppable = true;
    }
    if (--m.Updating == 0 && m.Droppable) {
        Compact();
        m.Droppable = false;
    }
}

} // namespace engine
