/*
 * Turns a sprite or plain colour into quads or a triangle fan covering the object's rectangle.
 * Populate first narrows the rectangle when the aspect is kept, then branches on the type: one
 * quad, a three by three grid, or a cut quad or fan for partial fills. Positions have y up while v
 * runs down the image, so each branch pairs the bottom edge with the larger v, uv.w.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre at `angle` leaves a rectangle of half size h.
glm::vec2 EdgePoint(glm::vec2 centre, glm::vec2 h, float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // A near-zero component is skipped to avoid dividing by it; a unit direction has at most one,
    // so t always ends up set by a side.
    float t = 1e30f;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, h.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, h.y / std::fabs(d.y));
    return centre + d * t;
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // With stretched anchors the native size is what the rectangle should measure; the
    // anchors' share of the size is known once the rectangle was laid out.
    const glm::vec2 anchored = rt.laidOutFrame_ >= 0 ? rt.size_ - rt.sizeDelta : glm::vec2(0.0f);
    // Stretched across 300 units with sizeDelta -20, the size is 280; a native width of 100 gives
    // sizeDelta 100 - 300 = -200.
    rt.sizeDelta = sprite->nativeSize - anchored;
    // Keeps size and sizeDelta in step, so a second call before the next layout computes the same
    // anchors' share.
    rt.size_ = sprite->nativeSize;
}

void Image::Populate(UiMeshBuilder& mesh, UiSystem&) {
    glm::vec4 r = rectTransform().rect();
    const TextureId texture = sprite ? sprite->texture : TextureId{};
    const glm::vec4 uv = sprite ? sprite->uv : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);

    if (preserveAspect && sprite && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0 && type != Type::Sliced) {
        const float aspect = sprite->nativeSize.x / sprite->nativeSize.y;
        // The longer side is cut and the result centred: a square sprite in 200x100 becomes 100
        // wide, moved right by 50.
        if (r.z / std::max(r.w, 1e-6f) > aspect) {
            const float w = r.w * aspect;
            r.x += (r.z - w) * 0.5f;
            r.z = w;
        } else {
            const float h = r.z / aspect;
            r.y += (r.w - h) * 0.5f;
            r.w = h;
        }
    }
    const glm::vec2 lo{r.x, r.y};
    const glm::vec2 hi{r.x + r.z, r.y + r.w};

    if (type == Type::Simple || (type == Type::Sliced && !sprite)) {
        mesh.Quad(texture, lo, hi, uv, color);
        return;
    }
    if (type == Type::Sliced) {
        // Borders shrink together when the rectangle is smaller than both of them.
        glm::vec4 b = sliceBorder;
        // Borders of 30 and 30 in a width of 40 scale by 40/60 to 20 each, leaving the middle
        // column empty instead of overlapping.
        const float sx = (b.x + b.z) > r.z && (b.x + b.z) > 0 ? r.z / (b.x + b.z) : 1.0f;
        const float sy = (b.y + b.w) > r.w && (b.y + b.w) > 0 ? r.w / (b.y + b.w) : 1.0f;
        const float xs[] = {lo.x, lo.x + b.x * sx, hi.x - b.z * sx, hi.x};
        const float ys[] = {lo.y, lo.y + b.y * sy, hi.y - b.w * sy, hi.y};
        const glm::vec2 n = glm::max(sprite->nativeSize, glm::vec2(1.0f));
        const float du = uv.z - uv.x, dv = uv.w - uv.y;
        // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole part
        // of the sprite.
        const float us[] = {uv.x, uv.x + du * b.x / n.x, uv.z - du * b.z / n.x, uv.z};
        // v runs down the image: the bottom border sits at the v end.
        const float vs[] = {uv.w, uv.w - dv * b.y / n.y, uv.y + dv * b.w / n.y, uv.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                mesh.Quad(texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, color);
        return;
    }

    const float a = std::clamp(fillAmount, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            glm::vec2 qlo = lo, qhi = hi;
            glm::vec4 quv = uv;
            // Position and u are cut by the same fraction, so the image is revealed, not squeezed:
            // with 0.25 from the right, a 200 wide rectangle keeps its last 50 units and last
            // quarter of u.
            if (fillOrigin == 1) {
                qlo.x = hi.x - r.z * a;
                quv.x = uv.z - (uv.z - uv.x) * a;
            } else {
                qhi.x = lo.x + r.z * a;
                quv.z = uv.x + (uv.z - uv.x) * a;
            }
            mesh.Quad(texture, qlo, qhi, quv, color);
            break;
        }
        case FillMethod::Vertical: {
            glm::vec2 qlo = lo, qhi = hi;
            glm::vec4 quv = uv;
            if (fillOrigin == 1) {
                qlo.y = hi.y - r.w * a;
                quv.w = uv.y + (uv.w - uv.y) * a;
            } else {
                qhi.y = lo.y + r.w * a;
                // Filling from the bottom keeps the large v end and raises the top edge's v.
                quv.y = uv.w - (uv.w - uv.y) * a;
            }
            mesh.Quad(texture, qlo, qhi, quv, color);
            break;
        }
        case FillMethod::Radial360:
            if (a >= 1.0f)
                mesh.Quad(texture, lo, hi, uv, color);
            else
                PopulateRadial(mesh, r, uv);
            break;
    }
}

void Image::PopulateRadial(UiMeshBuilder& mesh, glm::vec4 r, glm::vec4 uv) {
    const glm::vec2 centre{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    const glm::vec2 half{r.z * 0.5f, r.w * 0.5f};
    const float starts[] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
    const float start = starts[std::clamp(fillOrigin, 0, 3)];
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 2.0f * kPi;
    const float dir = fillClockwise ? -1.0f : 1.0f;  // y is up: clockwise turns negative

    // Centre, the start edge point, every corner passed on the way, the end edge point.
    glm::vec2 points[8];
    // At most seven points are used: the centre, two ends and four corners.
    int count = 0;
    points[count++] = centre;
    points[count++] = EdgePoint(centre, half, start);
    const float cornerAngles[] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                  std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    float passed[4];
    int passedCount = 0;
    for (float c : cornerAngles) {
        // Wrapped into (0, 2 pi], a corner exactly at the start becomes a full turn and is not
        // added twice. From the bottom, clockwise and half full on a square, the left corners lie
        // at pi/4 and 3 pi/4 and are passed; the right ones, at 5 pi/4 and 7 pi/4, are not.
        float d = (c - start) * dir;  // how far along the sweep the corner lies
        while (d <= 0.0f) d += 2.0f * kPi;
        while (d > 2.0f * kPi) d -= 2.0f * kPi;
        if (d < sweep) passed[passedCount++] = d;
    }
    // The corners were listed counterclockwise from the top right; the fan's outline needs them in
    // sweep order.
    std::sort(passed, passed + passedCount);
    for (int i = 0; i < passedCount; ++i) points[count++] = EdgePoint(centre, half, start + dir * passed[i]);
    points[count++] = EdgePoint(centre, half, start + dir * sweep);

    glm::vec2 uvs[8];
    for (int i = 0; i < count; ++i) {
        const float fx = r.z > 0 ? (points[i].x - r.x) / r.z : 0.0f;
        const float fy = r.w > 0 ? (points[i].y - r.y) / r.w : 0.0f;
        uvs[i] = {uv.x + (uv.z - uv.x) * fx, uv.w - (uv.w - uv.y) * fy};
    }
    mesh.Fan(sprite ? sprite->texture : TextureId{}, points, uvs, count, color);
}

}  // namespace engine
