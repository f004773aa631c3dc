#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {

// Surface parameters of a mesh, set by name as the game does ("_Color", "_EmissionColor",
// "_EmissionRatio"). The three well-known ones are plain fields so that per-frame tints and
// flashes cost no look-up; any other name lands in a small list. A material is either shared
// by many renderers (edit it once, all change) or a renderer's own copy (Material::Clone).
//
// How the lit shader reads them: colour = albedo (rgb, a = opacity), emission colour is added
// unlit, and the emission ratio blends the result towards white (0 none, 1 white-hot).
class Material {
public:
    enum class Blend { Opaque, Alpha, Additive };

    explicit Material(std::string name = "Material");

    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name_; }

    void SetColor(std::string_view property, const glm::vec4& value);
    // Unknown names return transparent black, as a fresh property would hold.
    glm::vec4 GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const glm::vec4& Color() const { return color_; }
    const glm::vec4& EmissionColor() const { return emissionColor_; }
    float EmissionRatio() const { return emissionRatio_; }

    // The surface's own colour, multiplied with "_Color" when drawn, as an albedo texture's
    // would be: a gold model keeps its gold under a white "_Color". White (no effect) unless set.
    const glm::vec4& AlbedoTint() const { return albedoTint_; }
    void SetAlbedoTint(const glm::vec4& tint) { albedoTint_ = tint; }
    // The colour the surface is drawn with: "_Color" times the albedo tint.
    glm::vec4 DrawnColor() const { return color_ * albedoTint_; }

    // Texture multiplied with the colour; 0 is plain white.
    TextureId Texture() const { return texture_; }
    void SetTexture(TextureId texture) { texture_ = texture; }
    Blend BlendMode() const { return blend_; }
    void SetBlendMode(Blend blend) { blend_ = blend; }
    // Unlit materials skip the light and shadow (effects, markers).
    bool Unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }
    // A floor lies flat under everything that casts a shadow, so whatever the light's view
    // covers there is in shadow: it compares against the shadow map's far end instead of its
    // own depth (no bias, so no lit gap at a caster's foot). Only for horizontal sheets at the
    // lowest level.
    bool Floor() const { return floor_; }
    void SetFloor(bool floor) { floor_ = floor; }

private:
    struct Extra {
        std::string name;
        glm::vec4 value;
    };
    Extra* FindExtra(std::string_view property);
    const Extra* FindExtra(std::string_view property) const;

    std::string name_;
    glm::vec4 color_{1.0f};
    glm::vec4 emissionColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float emissionRatio_ = 0.0f;
    glm::vec4 albedoTint_{1.0f};
    TextureId texture_{};
    Blend blend_ = Blend::Opaque;
    bool unlit_ = false;
    bool floor_ = false;
    std::vector<Extra> extras_;
};

}  // namespace engine
