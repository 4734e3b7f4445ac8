/*
 * Keeps one journal for the whole process and has each probe add its enabling and disabling to it,
 * so tests can read the order of those changes across objects.
 */
#include "tests/framework/services/ServicesFixture.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/di/InjectableRegistry.h"

namespace servicestest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void PoolProbe::OnEnable() {
    auto parent = GetGameObject()->GetTransform()->Parent();
    // The parent is read at the moment of enabling, which lets tests see whether activation came
    // before a move.
    Journal().push_back("enable " + GetGameObject()->Name() + " under " + (parent ? parent->GetGameObject()->Name() : "-"));
}

void PoolProbe::OnDisable() { Journal().push_back("disable " + GetGameObject()->Name()); }

} // namespace servicestest

TW_REGISTER_COMPONENT(servicestest::PoolProbe);
TW_DI_INJECTABLE(servicestest::PoolProbe);
