#pragma once
// The coins collected in the current run.

namespace Tumblewick::Gameplay {

class ICoinCollectedService {
public:
    virtual ~ICoinCollectedService() = default;
    // Adds the amount and announces CoinCollectedEvent (not awaited).
    virtual void CollectCoins(int amount) = 0;
    virtual int GetCoins() = 0;
    // Back to 0, with no event.
    virtual void ResetCoins() = 0;
};

} // namespace Tumblewick::Gameplay
