/*
 * Registers a canvas in a shared list while it is enabled and links it to its rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return List(); }

void Canvas::OnEnable() {
    UiBehaviour::OnEnable();
    rectTransform().canvas_ = this;
    List().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // A canvas enabled later on the same object may hold the link by now.
    if (rectTransform().canvas_ == this) rectTransform().canvas_ = nullptr;
    UiBehaviour::OnDisable();
}

}  // namespace engine
