#pragma once
// A tween made of other tweens, intervals and callbacks laid out on one time line. Appended items
// follow each other; Join starts a tween with the last appended one; Insert places it at a time.
// A tween put into a sequence leaves the manager's own list and plays only as part of it; its own
// delay counts in the sequence. Callbacks fire when the play passes their time going forward.
#include "engine/tween/Tween.h"

#include "engine/base/Recycler.h"

#include <vector>

namespace engine {

class Sequence final : public Tween {
public:
    Sequence() : Tween(0.f) {}

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float time, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback<void()> callback);
    Sequence& InsertCallback(float time, Callback<void()> callback);

private:
    struct Item {
        float Start;
        std::shared_ptr<Tween> Child;
        engine::Callback<void()> Callback;
    };
    void Add(float start, std::shared_ptr<Tween> child, Callback<void()> callback);
    void ApplyProgress(float t, int loop) override;
    void Seek(float local);

    std::vector<Item, RecyclingAllocator<Item>> _items;
    float _lastAppendStart = 0.f;
    float _local = -1.f;
    int _loop = 0;
};

} // namespace engine
