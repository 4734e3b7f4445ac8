#pragma once
namespace Hearthkit::Pool {

// Marks the game's pooled components; nothing tests for it.
class IPoolComponent {
public:
    virtual ~IPoolComponent() = default;
};

} // namespace Hearthkit::Pool
