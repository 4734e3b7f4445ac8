#pragma once
// Components that the template and scene tests name in "$type".
#include "engine/content/Fields.h"
#include "engine/content/JsonReader.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathCodecs.h"

#include <string>

namespace templatetest {

using engine::content::Fields;
using engine::content::Ref;

class TplLight : public engine::Component {
public:
    engine::Color Tint;
    static void Describe(Fields<TplLight>& f) { f.Field("Tint", &TplLight::Tint); }
};

class TplMover : public engine::Component {
public:
    float Speed = 1.f;
    engine::Vector3 Direction;
    Ref<engine::Transform> Hand;
    Ref<TplLight> Light;
    Ref<engine::GameObject> Body;
    Ref<engine::GameObject> Self;
    // What Awake found: the fields read and the references resolved.
    float SpeedAtAwake = 0.f;
    bool RefsAtAwake = false;

    static void Describe(Fields<TplMover>& f) {
        f.Field("Speed", &TplMover::Speed)
            .Field("Direction", &TplMover::Direction)
            .Field("Hand", &TplMover::Hand)
            .Field("Light", &TplMover::Light)
            .Field("Body", &TplMover::Body)
            .Field("Self", &TplMover::Self);
    }

protected:
    void Awake() override {
        SpeedAtAwake = Speed;
        RefsAtAwake = Hand.Get() && Light.Get() && Body.Get();
    }
};

class TplEmpty : public engine::Component {};

// Registered with the content types, but not as a component.
struct TplSettings {
    int Level = 0;
    static void Describe(Fields<TplSettings>& f) { f.Field("Level", &TplSettings::Level); }
};

} // namespace templatetest
