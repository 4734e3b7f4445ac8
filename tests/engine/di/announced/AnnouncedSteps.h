#pragma once
// Classes announced in AnnouncedSteps.cpp, which nothing else references: the registrations must
// survive linking on their own.
#include <memory>
#include <string>

namespace Hearthkit::Steps {

class IStep {
public:
    virtual ~IStep() = default;
    virtual std::string Name() const = 0;
};

class ViewBase {
public:
    virtual ~ViewBase() = default;
};

} // namespace Hearthkit::Steps
