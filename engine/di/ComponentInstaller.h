#pragma once
// An installer that is a component on a context's object (or below it). The context runs it, after
// its data-asset installers, with its container; it is injected just before it runs.
#include "engine/core/Component.h"
#include "engine/di/Installer.h"

namespace engine::di {

class ComponentInstaller : public Component, public Installer {};

} // namespace engine::di
