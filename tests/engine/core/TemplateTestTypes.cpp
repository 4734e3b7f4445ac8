/*
 * Registers three component classes and, through a separate macro, one plain content type.
 */
#include "tests/engine/core/TemplateTestTypes.h"

#include "engine/core/ComponentRegistration.h"

TW_REGISTER_COMPONENT(templatetest::TplLight);
TW_REGISTER_COMPONENT(templatetest::TplMover);
TW_REGISTER_COMPONENT(templatetest::TplEmpty);
TW_REGISTER_TYPE(templatetest::TplSettings);
