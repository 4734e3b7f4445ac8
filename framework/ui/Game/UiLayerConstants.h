#pragma once
// The game's three layers: Panels (0) and Popups (10) drawn through the UI camera, Transition (99)
// as a screen overlay; none takes part in the back key. Each is one object for the program's life.
#include "framework/ui/Definitions/UiLayerDefinition.h"

#include <memory>
#include <string>

class UiLayerConstants {
public:
    using Definition = std::shared_ptr<const Hearthkit::Ui::Definitions::IUiLayerDefinition>;
    static const Definition& Panels();
    static const Definition& Popups();
    static const Definition& Transition();
    static Definition CreateUiLayerDefinition(std::string name, int order, engine::RenderMode renderMode,
                                              bool interactWithBackButton);
};
