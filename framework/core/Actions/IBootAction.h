#pragma once
#include "engine/tasks/Task.h"

#include <cstdint>
#include <string>

namespace Hearthkit::Actions {

// One boot step. A higher priority runs earlier. Execute may fail in its task or at the call.
class IBootAction {
public:
    virtual ~IBootAction() = default;
    virtual std::string Name() const = 0;
    virtual std::int32_t Priority() const = 0;
    virtual engine::Task<> Execute() = 0;
};

} // namespace Hearthkit::Actions
