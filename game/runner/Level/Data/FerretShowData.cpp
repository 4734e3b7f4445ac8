/*
 * Maps the authored fields of a ferret's show and of its throws, and registers the show as a
 * component. The check throws at the first fault: hole data that is missing or names no usable
 * template, a number of throws other than two, or a throw without its bomb. The timings are not
 * checked.
 */
#include "game/runner/Level/Data/FerretShowData.h"

#include "engine/content/Serialization.h"
#include "engine/math/MathCodecs.h"
#include "engine/core/ComponentTypes.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/ObstacleData.h"

namespace Tumblewick::Level::Data {

void ThrowBombTimeStamp::Describe(engine::content::Fields<ThrowBombTimeStamp>& f) {
    f.Field("Bomb", &ThrowBombTimeStamp::Bomb);
    f.Field("DoThrowAnimation", &ThrowBombTimeStamp::DoThrowAnimation);
    f.Field("ThrowAnimationTriggerKey", &ThrowBombTimeStamp::ThrowAnimationTriggerKey);
    f.Field("TimeStamp", &ThrowBombTimeStamp::TimeStamp);
    f.Field("SpawnBombDelay", &ThrowBombTimeStamp::SpawnBombDelay);
    f.Field("ThrowBombDuration", &ThrowBombTimeStamp::ThrowBombDuration);
    f.Field("ExplotionDelay", &ThrowBombTimeStamp::ExplotionDelay);
    f.Field("OriginPoint", &ThrowBombTimeStamp::OriginPoint);
}

void FerretShowData::Describe(engine::content::Fields<FerretShowData>& f) {
    f.Field("HoleObstacleData", &FerretShowData::_holeObstacleData);
    f.Field("ThrowBombTimestamps", &FerretShowData::_throwBombTimestamps);
}

void FerretShowData::Validate(const engine::content::ReadContext& ctx) const {
    namespace C = ContentChecks;
    // This has to come before the next test, which dereferences the data; Fail throws, so a null
    // pointer never gets there.
    if (!_holeObstacleData) C::Fail(ctx, ".HoleObstacleData", "a ferret needs the data of the hole its bombs uncover");
    if (!_holeObstacleData->IsPlaceable() || !_holeObstacleData->AssetAddress().RuntimeKeyIsValid())
        C::Fail(ctx, ".HoleObstacleData", "a ferret's hole data must name a hole template");
    if (_throwBombTimestamps.size() != BombCount)
        C::Fail(ctx, ".ThrowBombTimestamps", "a ferret throws exactly two bombs, not " + std::to_string(_throwBombTimestamps.size()));
    // The list is known to hold BombCount throws by now, so the indexing stays inside it. Run
    // before the size test, this loop would read past the end of a shorter list.
    for (std::size_t i = 0; i < BombCount; ++i)
        if (!_throwBombTimestamps[i].Bomb.IsSet())
            C::Fail(ctx, C::IndexPath("ThrowBombTimestamps", i) + ".Bomb", "a ferret's throw needs its bomb object");
}

TW_REGISTER_COMPONENT(FerretShowData);

} // namespace Tumblewick::Level::Data
