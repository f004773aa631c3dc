/*
 * Turns rectangles and convex polygons into indexed triangles on a shared draw list. Quad and Fan
 * add their corners through Vertex, which maps them with ToWindow and applies the tint, then
 * append the indices and call Command last. The values given to Begin stay in force until the next
 * Begin, so it has to precede a graphic's shapes.
 */
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

glm::vec2 UiMeshBuilder::ToWindow(glm::vec2 local) const {
    const glm::vec3 c = toCanvas_ * glm::vec3(local, 1.0f);
    // Flips y: at scale 0.5 in a 540-pixel window, canvas y 1080 lands at 540 - 540 = 0, the top
    // edge.
    return {c.x * scale_, screenHeight_ - c.y * scale_};
}

std::uint32_t UiMeshBuilder::Vertex(glm::vec2 local, glm::vec2 uv, glm::vec4 color) {
    const auto index = static_cast<std::uint32_t>(list_.vertices.size());
    list_.vertices.push_back(UiVertex{ToWindow(local), uv, color * tint_});
    return index;
}

// The indices must already be in the list, because their start is found by counting back from its
// end: of 12 indices, 6 new ones start at 6 and extend a last command that covers 0 to 5.
void UiMeshBuilder::Command(TextureId texture, std::uint32_t indexCount) {
    auto& commands = list_.commands;
    if (!commands.empty()) {
        UiDrawCommand& last = commands.back();
        if (last.texture == texture && last.clip == clip_ &&
            last.firstIndex + last.indexCount == list_.indices.size() - indexCount) {
            last.indexCount += indexCount;
            return;
        }
    }
    commands.push_back(UiDrawCommand{texture, static_cast<std::uint32_t>(list_.indices.size()) - indexCount, indexCount, clip_});
}

void UiMeshBuilder::Quad(TextureId texture, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color) {
    if (max.x <= min.x || max.y <= min.y) return;
    // uv v runs down the image; local y runs up.
    const std::uint32_t a = Vertex({min.x, max.y}, {uv.x, uv.y}, color);
    const std::uint32_t b = Vertex({max.x, max.y}, {uv.z, uv.y}, color);
    const std::uint32_t c = Vertex({max.x, min.y}, {uv.z, uv.w}, color);
    const std::uint32_t d = Vertex({min.x, min.y}, {uv.x, uv.w}, color);
    const std::uint32_t idx[] = {a, b, c, a, c, d};
    list_.indices.insert(list_.indices.end(), idx, idx + 6);
    Command(texture, 6);
}

void UiMeshBuilder::Fan(TextureId texture, const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color) {
    if (count < 3) return;
    const std::uint32_t first = Vertex(points[0], uvs[0], color);
    for (int i = 1; i < count; ++i) Vertex(points[i], uvs[i], color);
    // Five points give (0,1,2), (0,2,3) and (0,3,4), the (5 - 2) * 3 = 9 indices passed to
    // Command.
    for (int i = 1; i + 1 < count; ++i) {
        list_.indices.push_back(first);
        list_.indices.push_back(first + static_cast<std::uint32_t>(i));
        list_.indices.push_back(first + static_cast<std::uint32_t>(i) + 1);
    }
    Command(texture, static_cast<std::uint32_t>((count - 2) * 3));
}

}  // namespace engine
