#pragma once

namespace Tumblewick::Gameplay::Intro {

// Marks the service that plays a level's intro and outro; it has no operations.
class IIntroService {
public:
    virtual ~IIntroService() = default;
};

} // namespace Tumblewick::Gameplay::Intro
