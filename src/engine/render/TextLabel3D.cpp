#include "engine/render/TextLabel3D.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/LabelTextSource.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

TextLabel3D::TextLabel3D(const TextLabel3D& other)
    : Behaviour(other), RenderSource(other), color(other.color), text_(other.text_) {}

TextLabel3D::~TextLabel3D() { ReleaseTexture(); }

void TextLabel3D::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextLabel3D::ReleaseTexture() {
    if (store_ && texture_.value != 0) store_->Release(texture_);
    texture_ = {};
    store_ = nullptr;
}

void TextLabel3D::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->Add(*this);
}

void TextLabel3D::OnDisable() {
    if (renderWorld_) renderWorld_->Remove(*this);
    renderWorld_ = nullptr;
}

void TextLabel3D::Refresh() {
    dirty_ = false;
    TextureStore* store = renderWorld_ ? renderWorld_->textures : nullptr;
    LabelTextSource* raster = renderWorld_ ? renderWorld_->text : nullptr;
    if (!store || !raster || text_.empty() || !raster->Rasterise(text_, kPixelHeight, pixels_, width_, height_) ||
        width_ <= 0 || height_ <= 0) {
        ReleaseTexture();
        width_ = height_ = 0;
        return;
    }
    if (store_ == store && texture_.value != 0) {
        store->Update(texture_, width_, height_, pixels_.data());
    } else {
        ReleaseTexture();
        texture_ = store->Create(width_, height_, pixels_.data());
        store_ = store;
    }
}

void TextLabel3D::Submit(RenderQueue& queue) {
    if (dirty_) Refresh();
    if (texture_.value == 0 || height_ <= 0) return;
    const Transform& t = transform();
    const float h = t.lossyScale().y * kUnitsPerScale;
    if (h <= 0.0f) return;
    const glm::vec2 size(h * static_cast<float>(width_) / static_cast<float>(height_), h);
    queue.AddBillboard(texture_, Material::Blend::Alpha, t.position(), size, color);
}

}  // namespace engine
