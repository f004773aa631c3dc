// Where the edge arrows go for things outside the view, and that on-screen ones get none.
#include <gtest/gtest.h>

#include "tank/OffscreenIndicatorUIController.h"

namespace qs {
namespace {

TEST(OffscreenIndicator, ArrowsMeetTheEdgeOnTheLineFromTheCentreAndPointOutward) {
    struct Case {
        glm::vec3 viewport;
        bool shown;
        glm::vec2 position;
        float angle;
    } cases[] = {
        {{0.5f, 0.5f, 10.0f}, false, {0.0f, 6000.0f}, 0.0f},   // centre
        {{0.0f, 1.0f, 10.0f}, false, {0.0f, 6000.0f}, 0.0f},   // a corner counts as on screen
        {{-0.5f, 0.5f, 10.0f}, true, {-960.0f, 0.0f}, 90.0f},  // left
        {{1.5f, 0.5f, 10.0f}, true, {960.0f, 0.0f}, 270.0f},   // right
        {{0.5f, -1.0f, 10.0f}, true, {0.0f, -540.0f}, 180.0f}, // below
        {{0.5f, 2.0f, 10.0f}, true, {0.0f, 540.0f}, 0.0f},     // above
        {{0.75f, 1.5f, 10.0f}, true, {240.0f, 540.0f}, 0.0f},  // above and right: top edge, a quarter over
        {{-1.0f, 0.0f, 10.0f}, true, {-960.0f, -180.0f}, 90.0f},
        // Behind the camera the projection is mirrored: a point that seems on screen to the left
        // is off to the right; one straight behind gets the bottom edge.
        {{0.25f, 0.5f, -10.0f}, true, {960.0f, 0.0f}, 270.0f},
        {{0.5f, 0.5f, -10.0f}, true, {0.0f, -540.0f}, 180.0f},
        {{0.5f, 3.0f, -10.0f}, true, {0.0f, -540.0f}, 180.0f},
    };
    for (const Case& c : cases) {
        glm::vec2 position;
        float angle = -1.0f;
        EXPECT_EQ(OffscreenIndicatorUIController::Place(c.viewport, 1920.0f, 1080.0f, position, angle), c.shown);
        EXPECT_NEAR(position.x, c.position.x, 1e-3f) << c.viewport.x << "," << c.viewport.y;
        EXPECT_NEAR(position.y, c.position.y, 1e-3f) << c.viewport.x << "," << c.viewport.y;
        EXPECT_FLOAT_EQ(angle, c.angle) << c.viewport.x << "," << c.viewport.y;
    }
}

}  // namespace
}  // namespace qs
