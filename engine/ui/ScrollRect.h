#pragma once
// A scroll view: Content moves inside Viewport (or the scroll rect's own rectangle when there is no
// viewport). Normalised positions run 0..1; vertically 0 is the bottom, 1 the top.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect final : public Component {
public:
    content::Ref<RectTransform> Content;
    content::Ref<RectTransform> Viewport;
    float HorizontalNormalizedPosition = 0.f;
    float VerticalNormalizedPosition = 1.f;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ScrollRect>& f) {
        f.Base<Component>();
        f.Field("Content", &ScrollRect::Content);
        f.Field("Viewport", &ScrollRect::Viewport);
        f.Field("HorizontalNormalizedPosition", &ScrollRect::HorizontalNormalizedPosition);
        f.Field("VerticalNormalizedPosition", &ScrollRect::VerticalNormalizedPosition);
    }
};

} // namespace engine
