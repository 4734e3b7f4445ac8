/*
 * Registers the fixture types under the names that "$type" in JSON refers to; FxBusInstaller gets
 * an explicit dotted one.
 */
#include "tests/engine/content/ContentFixtures.h"

#include "engine/content/Registration.h"

namespace ContentFixtures {

TW_REGISTER_TYPE(FxSettings);
TW_REGISTER_TYPE(FxInstaller);
TW_REGISTER_TYPE(FxLoggerInstaller);
TW_REGISTER_TYPE(FxBusInstaller, "Fixtures.Installers.FxBusInstaller");
TW_REGISTER_TYPE(FxInstallerList);
TW_REGISTER_TYPE(FxUnrelated);
TW_REGISTER_TYPE(FxLinks);

} // namespace ContentFixtures
