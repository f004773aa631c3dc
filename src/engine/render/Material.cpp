/*
 * Stores material parameters by name: a setter or getter first tests the well-known names of its
 * own type, then searches a list of extra properties. Colours and floats share that list, a float
 * being the x of its vec4, and a name is appended only when the search fails, so it occurs there
 * once.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kEmissionRatio = "_EmissionRatio";
}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // Cloning a clone adds the suffix again.
    copy->name_ = name_ + " (Instance)";
    return copy;
}

// The pointer refers into extras_, so a later push_back may invalidate it.
Material::Extra* Material::FindExtra(std::string_view property) {
    for (Extra& e : extras_)
        if (e.name == property) return &e;
    return nullptr;
}

const Material::Extra* Material::FindExtra(std::string_view property) const {
    return const_cast<Material*>(this)->FindExtra(property);
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    if (property == kColor) {
        color_ = value;
    } else if (property == kEmissionColor) {
        emissionColor_ = value;
    } else if (Extra* e = FindExtra(property)) {
        e->value = value;
    } else {
        extras_.push_back({std::string(property), value});
    }
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (property == kColor) return color_;
    if (property == kEmissionColor) return emissionColor_;
    const Extra* e = FindExtra(property);
    return e ? e->value : glm::vec4(0.0f);
}

void Material::SetFloat(std::string_view property, float value) {
    if (property == kEmissionRatio) {
        emissionRatio_ = value;
    } else if (Extra* e = FindExtra(property)) {
        // Only x changes: a property holding (1, 2, 3, 4) set to 5 reads back as the colour (5, 2,
        // 3, 4).
        e->value.x = value;
    } else {
        extras_.push_back({std::string(property), glm::vec4(value, 0.0f, 0.0f, 0.0f)});
    }
}

float Material::GetFloat(std::string_view property) const {
    if (property == kEmissionRatio) return emissionRatio_;
    const Extra* e = FindExtra(property);
    // An unset name gives 0, the same as a stored zero; HasProperty tells them apart.
    return e ? e->value.x : 0.0f;
}

bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kEmissionColor || property == kEmissionRatio ||
           FindExtra(property) != nullptr;
}

}  // namespace engine
