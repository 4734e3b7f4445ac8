/*
 * Defines three steps and announces them for one interface, leaving the registry as the way to
 * reach them. They are announced as Zeta, Middle, Alpha, the reverse of name order, so a sorted
 * listing cannot come about by chance.
 */
#include "tests/engine/di/announced/AnnouncedSteps.h"

#include "engine/di/Implements.h"

namespace Tumblewick::Steps {
class ZetaStep : public Hearthkit::Steps::IStep {
public:
    std::string Name() const override { return "ZetaStep"; }
};
} // namespace Tumblewick::Steps

namespace Hearthkit::Steps {
class AlphaStep : public IStep {
public:
    std::string Name() const override { return "AlphaStep"; }
};
class MiddleStep : public IStep {
public:
    std::string Name() const override { return "MiddleStep"; }
};
} // namespace Hearthkit::Steps

TW_DI_IMPLEMENTS(Hearthkit::Steps::IStep, Tumblewick::Steps::ZetaStep);
TW_DI_IMPLEMENTS(Hearthkit::Steps::IStep, Hearthkit::Steps::MiddleStep);
TW_DI_IMPLEMENTS(Hearthkit::Steps::IStep, Hearthkit::Steps::AlphaStep);
