#pragma once
#include "engine/tasks/Task.h"

namespace Hearthkit::Bootstrap {

// Takes the application from its boot scene to the game: Run, then Finish once Run completed.
class IBootstrapService {
public:
    virtual ~IBootstrapService() = default;
    virtual engine::Task<> Run() = 0;
    virtual engine::Task<> Finish() = 0;
};

} // namespace Hearthkit::Bootstrap
