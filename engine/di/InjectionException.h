#pragma once
#include "engine/base/Exceptions.h"

namespace engine::di {

// A binding that cannot be resolved or built: missing, ambiguous, circular, misconfigured.
class InjectionException : public Exception {
public:
    using Exception::Exception;
};

} // namespace engine::di
