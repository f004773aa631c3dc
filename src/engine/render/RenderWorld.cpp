#include "engine/render/RenderWorld.h"

#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <utility>


namespace engine {
namespace {
// Few worlds live at once (one per game, one per test): a flat list is enough.
std::vector<std::pair<const World*, RenderWorld*>>& Attached() {
    static std::vector<std::pair<const World*, RenderWorld*>> list;
    return list;
}
}  // namespace

RenderWorld::RenderWorld() { sources_.reserve(1024); }

RenderWorld::~RenderWorld() {
    // Registered sources are left alone (they may be gone already); components look the
    // render world up again when they are disabled and find none.
    auto& list = Attached();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& p) { return p.second == this; }),
               list.end());
}

GlyphAtlas* RenderWorld::Glyphs() {
    if (!glyphs_ && textures && text) glyphs_ = std::make_unique<GlyphAtlas>(*textures, *text, 48);
    return glyphs_.get();
}

void RenderWorld::Attach(World& world) {
    auto& list = Attached();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& p) { return p.first == &world || p.second == this; }),
               list.end());
    list.emplace_back(&world, this);
    world_ = &world;
}

RenderWorld* RenderWorld::Of(const World& world) {
    for (const auto& [w, r] : Attached())
        if (w == &world) return r;
    return nullptr;
}

void RenderWorld::Add(RenderSource& source) {
    if (Contains(source)) return;
    source.renderIndex_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void RenderWorld::Remove(RenderSource& source) {
    if (lightSource_ == &source) lightSource_ = nullptr;
    if (!Contains(source)) return;
    // Swap with the last one: order of submission does not matter, batches sort it out.
    const int index = source.renderIndex_;
    RenderSource* last = sources_.back();
    sources_[index] = last;
    last->renderIndex_ = index;
    sources_.pop_back();
    source.renderIndex_ = -1;
}

bool RenderWorld::Contains(const RenderSource& source) const {
    return source.renderIndex_ >= 0 && source.renderIndex_ < static_cast<int>(sources_.size()) &&
           sources_[source.renderIndex_] == &source;
}

void RenderWorld::BuildQueue(RenderQueue& queue) {
    queue.Clear();
    camera.viewportSize = viewportSize;
    if (mainView_) mainView_->WriteView(camera);
    if (lightSource_) lightSource_->Submit(queue);  // writes queue.light
    else queue.light = light;
    queue.camera = camera;
    queue.clearColor = clearColor;
    queue.shadowExtent = shadowExtent;
    queue.shadowCenter = shadowCenter;
    queue.BeginCulling();
    for (RenderSource* s : sources_) s->Submit(queue);
    queue.SortOverlay();
}

}  // namespace engine
