/*
 * Builds the game's layer definitions on first request and hands out references to the same
 * pointers afterwards, which lets callers compare layers by identity.
 */
#include "framework/ui/Game/UiLayerConstants.h"

// Makes a new object on each call, so two calls with equal arguments give definitions that do not
// compare equal.
UiLayerConstants::Definition UiLayerConstants::CreateUiLayerDefinition(std::string name, int order, engine::RenderMode renderMode,
                                                                       bool interactWithBackButton) {
    return std::make_shared<const Hearthkit::Ui::Definitions::UiLayerDefinition>(std::move(name), order, renderMode,
                                                                                 interactWithBackButton);
}

const UiLayerConstants::Definition& UiLayerConstants::Panels() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const Definition panels = CreateUiLayerDefinition("Panels", 0, engine::RenderMode::ScreenSpaceCamera, false);
    return panels;
}

const UiLayerConstants::Definition& UiLayerConstants::Popups() {
    static const Definition popups = CreateUiLayerDefinition("Popups", 10, engine::RenderMode::ScreenSpaceCamera, false);
    return popups;
}

const UiLayerConstants::Definition& UiLayerConstants::Transition() {
    static const Definition transition = CreateUiLayerDefinition("Transition", 99, engine::RenderMode::ScreenSpaceOverlay, false);
    return transition;
}
