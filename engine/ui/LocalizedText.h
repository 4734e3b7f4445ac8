#pragma once
// Shows the translation of an authored term in the label on its object, in the localization
// package's current language: set each time the object is enabled, so a label shown again follows
// a language change. Without a label on the object it does nothing.
#include <string>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class LocalizedText final : public Component {
public:
    std::string Term;

    // Writes the translation into the label now.
    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LocalizedText>& f) {
        f.Base<Component>();
        f.Field("Term", &LocalizedText::Term);
    }
};

} // namespace engine
