#pragma once
// The base of the game's level data assets (worlds, levels, level nodes, blocks, run objects,
// collectable presets). It adds nothing; subclasses declare it with Fields::Base so that a field
// holding a TumblewickDataAsset can hold any of them.
namespace Tumblewick::Data {

class TumblewickDataAsset {
public:
    TumblewickDataAsset() = default;
    virtual ~TumblewickDataAsset() = default;
};

} // namespace Tumblewick::Data
