#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/MeshFactory.h"

using engine::CameraView;

namespace {

// A battle-like camera: up and behind, looking down at the plane.
CameraView TiltedCamera() {
    CameraView cam;
    cam.position = {0.0f, 12.0f, -10.0f};
    cam.rotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    cam.viewportSize = {1280.0f, 720.0f};
    return cam;
}

}  // namespace

TEST(CameraView, AxesFollowTheLeftHandedConvention) {
    CameraView cam;
    cam.position = {0, 0, -10};
    const glm::vec3 ahead = cam.WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.WorldToViewportPoint({1, 0, 0}).x, 0.5f);    // +x is to the right
    EXPECT_GT(cam.WorldToViewportPoint({0, 1, 0}).y, 0.5f);    // +y is up
    EXPECT_LT(cam.WorldToScreenPoint({0, 1, 0}).y, 360.0f);    // pixels run downwards
    EXPECT_LT(cam.WorldToViewportPoint({0, 0, -20}).z, 0.0f);  // behind the camera
}

TEST(CameraView, ScreenAndGroundConversionsRoundTrip) {
    // Also where a tall window widens the vertical angle: aiming must read the drawn projection.
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(1080, 2340), glm::vec2(2340, 1080)}) {
        CameraView cam = TiltedCamera();
        cam.viewportSize = size;
        cam.referenceAspect = 16.0f / 9.0f;
        const glm::vec3 points[] = {{0, 0, 0}, {5, 0, 3}, {-7, 0, 8}, {2, 0, -4}};
        for (const glm::vec3& p : points) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " " << p.x * 100 + p.z);
            const glm::vec3 screen = cam.WorldToScreenPoint(p);
            const auto ground = cam.ScreenToPlanePoint({screen.x, screen.y}, 0.0f);
            ASSERT_TRUE(ground.has_value());
            EXPECT_NEAR(ground->x, p.x, 1e-3f);
            EXPECT_NEAR(ground->z, p.z, 1e-3f);
            const glm::vec3 back = cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p));
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        }
    }
    // Above the horizon the ray never meets the ground.
    CameraView level;
    level.position = {0, 5, 0};
    EXPECT_FALSE(level.ScreenToPlanePoint({640.0f, 100.0f}).has_value());
    EXPECT_TRUE(level.ScreenToPlanePoint({640.0f, 700.0f}).has_value());
}

// The GL renderer culls with clockwise front faces: the faces of a mesh that look at the
// camera must come out clockwise in normalised device coordinates.
// A view narrower than its reference keeps the reference's horizontal angle; a wider one
// keeps the vertical angle; without a reference the vertical angle never changes.
TEST(CameraView, TallViewsKeepTheHorizontalFieldOfView) {
    auto horizontal = [](const CameraView& c) {
        return glm::degrees(2.0f * std::atan(std::tan(glm::radians(c.VerticalFieldOfView()) * 0.5f) * c.Aspect()));
    };
    CameraView ref;
    ref.fieldOfView = 50.0f;
    ref.referenceAspect = 16.0f / 9.0f;
    ref.viewportSize = {1920, 1080};
    const float across = horizontal(ref);
    struct Case {
        glm::vec2 size;
        float reference;
        bool keepsAcross;
    };
    const Case cases[] = {
        {{1080, 2340}, 16.0f / 9.0f, true},  {{720, 1280}, 16.0f / 9.0f, true}, {{1024, 768}, 16.0f / 9.0f, true},
        {{2340, 1080}, 16.0f / 9.0f, false}, {{1080, 2340}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " reference " << c.reference);
        CameraView v = ref;
        v.viewportSize = c.size;
        v.referenceAspect = c.reference;
        if (c.keepsAcross) {
            EXPECT_NEAR(horizontal(v), across, 1e-3f);
            EXPECT_GT(v.VerticalFieldOfView(), 50.0f);
        } else {
            EXPECT_FLOAT_EQ(v.VerticalFieldOfView(), 50.0f);
        }
        // The projection draws with that angle: a point on the view's top edge maps to y = 1.
        const glm::vec3 top = v.ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
        EXPECT_NEAR(v.WorldToViewportPoint(top).y, 1.0f, 1e-4f);
        const float half = glm::radians(v.VerticalFieldOfView()) * 0.5f;
        EXPECT_NEAR(top.y, 10.0f * std::tan(half), 1e-3f);
    }
}

TEST(CameraView, FacesTowardsTheCameraAreClockwiseOnScreen) {
    const CameraView cam = TiltedCamera();
    const glm::mat4 vp = cam.ViewProjection();
    const auto box = engine::MeshFactory::Box();
    const auto& v = box->Vertices();
    const auto& idx = box->Indices();
    int checked = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        glm::vec2 ndc[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec4 c = vp * glm::vec4(v[idx[t + k]].position, 1.0f);
            ndc[k] = glm::vec2(c) / c.w;
        }
        const float area =
            (ndc[1].x - ndc[0].x) * (ndc[2].y - ndc[0].y) - (ndc[2].x - ndc[0].x) * (ndc[1].y - ndc[0].y);
        const bool facing = glm::dot(v[idx[t]].normal, cam.position - v[idx[t]].position) > 0.0f;
        if (std::abs(area) < 1e-7f) continue;
        EXPECT_EQ(facing, area < 0.0f) << "triangle " << t / 3;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}
