#pragma once
// Types that declare and register their fields without the JSON library (LightRegisteredTypes.cpp
// fails to compile if it is pulled in), one field of every kind, read and written by
// LightRegistrationTests.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/content/Fields.h"
#include "engine/math/MathCodecs.h"

namespace LightFixtures {

using engine::content::Fields;

enum class LightKind { Low = 1, High = 5 };
TW_ENUM(LightKind, Low, High);

struct LightInner {
    int Count = 0;
    static void Describe(Fields<LightInner>& f);
};

class LightBase {
public:
    virtual ~LightBase() = default;
    std::string Label;
    static void Describe(Fields<LightBase>& f);
};

// A polymorphic base in front of LightBase, so reaching LightBase's fields adjusts the pointer.
class LightMarker {
public:
    virtual ~LightMarker() = default;
    int Mark = 42;
};

class LightEverything : public LightMarker, public LightBase {
public:
    bool Flag = false;
    std::uint8_t Small = 0;
    std::int64_t Big = 0;
    float Scale = 0.0f;
    double Ratio = 0.0;
    LightKind Kind = LightKind::Low;
    engine::Vector3 Position;
    std::vector<bool> Bits;
    std::vector<LightInner> Inners;
    std::optional<int> Limit;
    engine::OrderedMap<std::string, float> Weights;
    std::shared_ptr<LightBase> Child;
    engine::content::Ref<LightInner> Target;
    engine::content::AssetRef<LightInner> Asset;

    static void Describe(Fields<LightEverything>& f);
};

} // namespace LightFixtures
