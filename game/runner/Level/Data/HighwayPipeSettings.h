#pragma once
// One booster-pipe section of a block. Rows are block rows.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/math/Vector2.h"

namespace Tumblewick::Level::Data {

class HighwayPipeSettings {
public:
    float Radius = 3.f;
    // The spin lasts SpinLength / SpinSpeed seconds.
    float SpinSpeed = 0.f;
    int SpinStartZ = 0;
    int SpinLength = 0;
    // Rows of the entry window, from SpinStartZ.
    int SpinLanesWidth = 1;
    bool SpinStartsOnRightSide = false;

    engine::Vector2 SpinAxisPosition() const noexcept { return _spinAxisPosition; }
    // The pipe's centre: x mid-path, y its height above the chord of the path's width, in float in
    // this order (about 2.598 for radius 3 over 3 lanes).
    void CalculateSpinAxisPosition(float pathWidth);

    // Checks of a section in use; `path` is the section's JSON path.
    void CheckInUse(const engine::content::ReadContext& ctx, const std::string& path, int pathWidth) const;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<HighwayPipeSettings>& f);
    engine::Vector2 _spinAxisPosition;
};

} // namespace Tumblewick::Level::Data
