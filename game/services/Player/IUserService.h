#pragma once

namespace Tumblewick::Player {

// The player's progress. Only what the run calls so far.
class IUserService {
public:
    virtual ~IUserService() = default;
    // The current level, 1-based.
    virtual int GetCurrentLevel() = 0;
};

} // namespace Tumblewick::Player
