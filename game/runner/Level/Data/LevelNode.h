/*
 * Gives graph nodes an id, a theme and two separate ways to ask their kind: IsSegment tests the
 * object's dynamic type, while IsType compares the NodeType string.
 */
#pragma once
// The base of level-graph nodes.
#include <string>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "game/data/Data/TumblewickDataAsset.h"

namespace Tumblewick::Level::Data {

class LevelNode : public ::Tumblewick::Data::TumblewickDataAsset {
public:
    int Id() const noexcept { return _id; }
    const std::string& WorldTheme() const noexcept { return _worldTheme; }

    bool IsBranch() const { return false; }
    bool IsSegment() const;
    // A subclass that does not override this answers to "node" in IsType.
    virtual std::string NodeType() const { return "node"; }
    bool IsType(const std::string& type) const { return NodeType() == type; }

protected:
    int _id = 0;
    std::string _worldTheme = "world";

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LevelNode>& f);
};

} // namespace Tumblewick::Level::Data
