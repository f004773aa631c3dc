#include "engine/render/RenderWorld.h"

namespace engine {

RenderWorld::RenderWorld() { sources_.reserve(1024); }

RenderWorld::~RenderWorld() {
    for (RenderSource* s : sources_) s->renderIndex_ = -1;
}

void RenderWorld::Add(RenderSource& source) {
    if (Contains(source)) return;
    source.renderIndex_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void RenderWorld::Remove(RenderSource& source) {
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
    queue.camera = camera;
    queue.light = light;
    queue.clearColor = clearColor;
    queue.shadowExtent = shadowExtent;
    queue.shadowCenter = shadowCenter;
    for (RenderSource* s : sources_) s->Submit(queue);
}

}  // namespace engine
