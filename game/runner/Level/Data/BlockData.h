/*
 * Holds what was authored for one block and hands it out through accessors. The content system
 * gets at the private members by way of Access, with Describe for the mapping of fields and
 * Validate for the checks. Lists, strings and settings come back as references into the block, so
 * they last only as long as it does.
 */
#pragma once
// A run of rows with its authored cells: obstacles, collectables, checkpoints, triggered actions and
// up to two booster-pipe sections.
#include <memory>
#include <string>
#include <vector>

#include "framework/services/AssetCatalog/AssetAddress.h"
#include "game/data/Data/TumblewickDataAsset.h"
#include "game/runner/Level/Data/CheckpointData.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/HighwayPipeSettings.h"
#include "game/runner/Level/Data/ObstacleDataCell.h"
#include "game/runner/Level/Data/TriggerableActionsData.h"

namespace Tumblewick::Level::Data {

class BlockData : public ::Tumblewick::Data::TumblewickDataAsset {
public:
    // Lane mirroring at build time.
    enum class BlockMirrorMode { None = 0, RandomMirrored = 1, Mirrored = 2 };
    // Repeats the enumerator names for the content system, so a new mode has to be added to both
    // lists.
    TW_NESTED_ENUM(BlockMirrorMode, None, RandomMirrored, Mirrored);

    const std::string& Id() const noexcept { return _id; }
    int Difficulty() const noexcept { return _difficulty; }
    const Hearthkit::AssetCatalog::AssetAddress& EnvironmentAssetAddress() const noexcept { return _environmentAssetAddress; }
    int LayersCount() const noexcept { return _layersCount; }
    int Length() const noexcept { return _length; }
    BlockMirrorMode MirrorMode() const noexcept { return _mirrorMode; }
    const std::vector<std::shared_ptr<ObstacleDataCell>>& Obstacles() const noexcept { return _obstacles; }
    const std::vector<std::shared_ptr<CollectableDataContainer>>& Collectables() const noexcept { return _collectables; }
    const std::vector<CheckpointData>& Checkpoints() const noexcept { return _checkpoints; }
    const std::vector<TriggerableActionsData>& TriggerableActions() const noexcept { return _triggerableActions; }
    bool IsHighwayPipeBlock() const noexcept { return _isHighwayPipeBlock; }
    // A write through this reference changes the block itself, for everyone who shares it, and
    // does not run Validate again.
    HighwayPipeSettings& PipeSettings() noexcept { return _highwayPipeSettings; }
    const HighwayPipeSettings& PipeSettings() const noexcept { return _highwayPipeSettings; }
    bool SecondSpinEnabled() const noexcept { return _secondSpinEnabled; }
    HighwayPipeSettings& PipeSettings2() noexcept { return _highwayPipeSettings2; }
    const HighwayPipeSettings& PipeSettings2() const noexcept { return _highwayPipeSettings2; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<BlockData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;

    std::string _id;
    int _difficulty = 0;
    Hearthkit::AssetCatalog::AssetAddress _environmentAssetAddress;
    // Both sizes start at 1, the smallest value Validate accepts.
    int _layersCount = 1;
    int _length = 1;
    BlockMirrorMode _mirrorMode = BlockMirrorMode::None;
    // Validate refuses empty entries here and in the collectables.
    std::vector<std::shared_ptr<ObstacleDataCell>> _obstacles;
    // Obstacle cells refer to these by position in the list, so removing or reordering entries
    // makes their attached indexes point at other collectables.
    std::vector<std::shared_ptr<CollectableDataContainer>> _collectables;
    std::vector<CheckpointData> _checkpoints;
    std::vector<TriggerableActionsData> _triggerableActions;
    bool _isHighwayPipeBlock = false;
    HighwayPipeSettings _highwayPipeSettings;
    // Validate checks the second settings only when this and _isHighwayPipeBlock are both set.
    bool _secondSpinEnabled = false;
    HighwayPipeSettings _highwayPipeSettings2;
};

} // namespace Tumblewick::Level::Data
