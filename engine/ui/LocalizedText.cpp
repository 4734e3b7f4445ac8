/*
 * Looks up the translation of Term and writes it into the Text on the same object, then registers
 * the component for loading.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphics.h"

namespace engine {

void LocalizedText::Apply() {
    auto label = GetGameObject()->GetComponent<Text>();
    if (!label) return;
    label->SetText(localization::LocalizationManager::Global().GetTranslation(Term));
}

TW_REGISTER_COMPONENT(LocalizedText);

} // namespace engine
