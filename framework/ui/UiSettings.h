/*
 * Holds canvas scaling, back-button and camera values as plain data with defaults, and describes
 * them to the content system under string keys. UiService reads the plane distances and the mask
 * while setting up its camera, so the moment a value is changed decides whether it has an effect.
 */
#pragma once
// The UI's authored settings, held by the UI installer and bound as one instance.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Definitions/UiLayerDefinition.h"

#include <vector>

namespace Hearthkit::Ui {

class UiSettings {
public:
    // Depth margin of the UI camera behind the farthest layer.
    static constexpr int PlaneBuffer = 10;

    engine::Vector2 CanvasReferenceResolution{0.f, 0.f};
    engine::ScaleMode CanvasScaleMode = engine::ScaleMode::ConstantPixelSize;
    bool ClosePanelsWithBackButton = true;
    // Authored for reference; nothing reads it.
    std::vector<Definitions::UiLayerDefinition> Layers;
    float MatchWidthOrHeight = 0.f;
    engine::ScreenMatchMode ScreenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;

    float PlaneDistanceBetweenLayerOrdinals() const { return _planeDistanceBetweenLayerOrdinals; }
    float StartPlaneDistance() const { return _startPlaneDistance; }
    int UiLayerMask() const { return _uiLayerMask; }
    // UiService uses both distances when it creates a screen-space-camera layer; changing them
    // later doesn't recompute the far plane for existing layers.
    void SetPlaneDistances(float start, float betweenLayerOrdinals) {
        _startPlaneDistance = start;
        _planeDistanceBetweenLayerOrdinals = betweenLayerOrdinals;
    }
    // UiService copies the mask to its camera once, at first setup, so a later change doesn't
    // reach that camera.
    void SetUiLayerMask(int mask) { _uiLayerMask = mask; }

private:
    // Lets the content system call the private Describe.
    friend struct engine::content::Access;
    // The keys are separate from the member names: the private fields appear without their
    // underscore. Content stored under a key depends on its spelling.
    static void Describe(engine::content::Fields<UiSettings>& f) {
        f.Field("CanvasReferenceResolution", &UiSettings::CanvasReferenceResolution);
        f.Field("CanvasScaleMode", &UiSettings::CanvasScaleMode);
        f.Field("ClosePanelsWithBackButton", &UiSettings::ClosePanelsWithBackButton);
        f.Field("Layers", &UiSettings::Layers);
        f.Field("MatchWidthOrHeight", &UiSettings::MatchWidthOrHeight);
        f.Field("ScreenMatchMode", &UiSettings::ScreenMatchMode);
        f.Field("PlaneDistanceBetweenLayerOrdinals", &UiSettings::_planeDistanceBetweenLayerOrdinals);
        f.Field("StartPlaneDistance", &UiSettings::_startPlaneDistance);
        f.Field("UiLayerMask", &UiSettings::_uiLayerMask);
    }

    // With both distances left at 0, the far plane works out to PlaneBuffer, 10, for any layer
    // order.
    float _planeDistanceBetweenLayerOrdinals = 0.f;
    float _startPlaneDistance = 0.f;
    int _uiLayerMask = 0;
};

} // namespace Hearthkit::Ui
