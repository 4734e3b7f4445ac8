/*
 * Declares the fields of the LightFixtures types and registers two of them while the JSON library
 * is kept out, which the check below enforces at compile time. The order of the calls in each
 * Describe is the order in which fields are written.
 */
#include "tests/engine/content/LightRegisteredTypes.h"

#include "engine/content/Registration.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "declaring and registering fields must not need the JSON library"
#endif

namespace LightFixtures {

void LightInner::Describe(Fields<LightInner>& f) { f.Field("Count", &LightInner::Count); }

void LightBase::Describe(Fields<LightBase>& f) { f.Field("Label", &LightBase::Label); }

void LightEverything::Describe(Fields<LightEverything>& f) {
    f.Base<LightBase>();
    f.Field("Flag", &LightEverything::Flag)
        .Field("Small", &LightEverything::Small)
        .Field("Big", &LightEverything::Big)
        .Field("Scale", &LightEverything::Scale)
        .Field("Ratio", &LightEverything::Ratio)
        .Field("Kind", &LightEverything::Kind)
        .Field("Position", &LightEverything::Position)
        .Field("Bits", &LightEverything::Bits)
        .Field("Inners", &LightEverything::Inners)
        .Field("Limit", &LightEverything::Limit)
        .Field("Weights", &LightEverything::Weights)
        .Field("Child", &LightEverything::Child)
        .Field("Target", &LightEverything::Target)
        .Field("Asset", &LightEverything::Asset)
        .Written("InnerTotal", [](const LightEverything& e) {
            // Inners with counts 2 and 5 give 7; an empty list gives 0.
            int total = 0;
            for (const auto& inner : e.Inners) total += inner.Count;
            return total;
        });
}

} // namespace LightFixtures

// LightInner is not registered, so it can be read as a plain field but not named in a "$type".
TW_REGISTER_TYPE(LightFixtures::LightBase);
TW_REGISTER_TYPE(LightFixtures::LightEverything);
