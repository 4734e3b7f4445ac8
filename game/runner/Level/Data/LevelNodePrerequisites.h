#pragma once
// One segment slot of a level: the difficulty a segment must have and the run speed there.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"

namespace Tumblewick::Level::Data {

class LevelNodePrerequisites {
public:
    LevelNodePrerequisites() = default;
    LevelNodePrerequisites(int difficulty, float speed) : _difficulty(difficulty), _speed(speed) {}

    int Difficulty() const noexcept { return _difficulty; }
    // Rows per second.
    float Speed() const noexcept { return _speed; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LevelNodePrerequisites>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    int _difficulty = 0;
    float _speed = 0.f;
};

} // namespace Tumblewick::Level::Data
