#pragma once

namespace Hearthkit::AppRestart {

class IAppRestartService {
public:
    virtual ~IAppRestartService() = default;
    // Restarts in place; never reports a failure to the caller (failures reach only the log).
    virtual void RestartApp() = 0;
};

} // namespace Hearthkit::AppRestart
