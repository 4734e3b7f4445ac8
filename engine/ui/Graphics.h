#pragma once
// Drawn elements of the headless canvas. An Image shows its override sprite when one is set, else
// its sprite, tinted by Color, drawn with Material (the default UI material when null) and filled
// to FillAmount (0..1). A Text is a rich-text label with its font's shared material. RaycastTarget
// marks whether pointers hit the element.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Graphic : public Component {
public:
    engine::Color Color{1.f, 1.f, 1.f, 1.f};
    bool RaycastTarget = true;

    std::shared_ptr<engine::Material> Material() const { return _material; }
    void SetMaterial(std::shared_ptr<engine::Material> material) { _material = std::move(material); }

protected:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Graphic>& f) {
        f.Base<Component>();
        f.Field("Color", &Graphic::Color);
        f.Field("RaycastTarget", &Graphic::RaycastTarget);
    }

private:
    std::shared_ptr<engine::Material> _material;
};

class Image final : public Graphic {
public:
    std::shared_ptr<engine::Sprite> Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { _sprite = std::move(sprite); }
    std::shared_ptr<engine::Sprite> OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<engine::Sprite> sprite) { _overrideSprite = std::move(sprite); }
    // What is drawn: the override sprite, else the sprite.
    std::shared_ptr<engine::Sprite> ActiveSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount); }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Image>& f) {
        f.Base<Graphic>();
        f.Field("FillAmount", &Image::_fillAmount);
    }
    std::shared_ptr<engine::Sprite> _sprite;
    std::shared_ptr<engine::Sprite> _overrideSprite;
    float _fillAmount = 1.f;
};

class Text : public Graphic {
public:
    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The label's font material, shared by the labels that use the font.
    std::shared_ptr<engine::Material> FontSharedMaterial() const { return _fontMaterial; }
    void SetFontSharedMaterial(std::shared_ptr<engine::Material> material) { _fontMaterial = std::move(material); }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Text>& f) {
        f.Base<Graphic>();
        f.Field("Text", &Text::_text);
    }
    std::string _text;
    std::shared_ptr<engine::Material> _fontMaterial;
};

} // namespace engine
