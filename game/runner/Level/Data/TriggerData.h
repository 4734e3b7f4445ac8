#pragma once
// Start and end conditions of game actions, tested against the hero's last reported state.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "game/data/DataStructures/RangeInt.h"
#include "game/runner/Level/Data/TriggerValidationData.h"

namespace Tumblewick::Level::Data {

class TriggerDataActiveTimer;

class TriggerData {
public:
    virtual ~TriggerData() = default;
    virtual bool Validate(const TriggerValidationData& data) const = 0;
    // This condition as a timer, or null: a virtual call where a cast was made as actions start.
    virtual const TriggerDataActiveTimer* AsActiveTimer() const noexcept { return nullptr; }
};

// True when the last reached row is exactly the block's offset plus Z.
class TriggerDataZ final : public TriggerData {
public:
    TriggerDataZ() = default;
    explicit TriggerDataZ(int z) : _z(z) {}
    int Z() const noexcept { return _z; }
    bool Validate(const TriggerValidationData& data) const override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<TriggerDataZ>& f);
    int _z = 0;
};

// True when the hero's last lane is one of the set ones (0 left, 1 centre, 2 right).
class TriggerDataLane final : public TriggerData {
public:
    bool Validate(const TriggerValidationData& data) const override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<TriggerDataLane>& f);
    bool _laneLeft = false;
    bool _laneCenter = false;
    bool _laneRight = false;
};

// True when the hero's last height level lies in the range (both ends included).
class TriggerDataY final : public TriggerData {
public:
    bool Validate(const TriggerValidationData& data) const override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<TriggerDataY>& f);
    DataStructures::RangeInt _yLevel;
};

// True once the action has run for Time seconds.
class TriggerDataActiveTimer final : public TriggerData {
public:
    TriggerDataActiveTimer() = default;
    explicit TriggerDataActiveTimer(float time) : _time(time) {}
    float Time() const noexcept { return _time; }
    void SetTime(float time) noexcept { _time = time; }
    bool Validate(const TriggerValidationData& data) const override;
    const TriggerDataActiveTimer* AsActiveTimer() const noexcept override { return this; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<TriggerDataActiveTimer>& f);
    float _time = 0.f;
};

} // namespace Tumblewick::Level::Data
