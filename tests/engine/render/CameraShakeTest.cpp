/*
 * Steps a CameraShake in small fixed time slices and measures the rotation offset it gives. Checks
 * that a shake lasts as long as its two fades together, that several can run at once, and that
 * roughness raises the speed of the motion.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/CameraShake.h"

using engine::CameraShake;

TEST(CameraShake, FadesInAndOutThenEnds) {
    struct Case {
        float fadeIn, fadeOut;
    };
    for (const Case c : {Case{0.0f, 0.3f}, Case{0.2f, 0.5f}}) {
        CameraShake shake;
        shake.ShakeOnce(5.0f, 10.0f, c.fadeIn, c.fadeOut);
        float peak = 0.0f, first = -1.0f;
        const float dt = 0.01f;
        int frames = 0;
        // The cap ends the loop if a shake never does: 1000 steps are 10 s, while the longest case
        // takes 0.7 s.
        while (shake.ActiveCount() > 0 && frames < 1000) {
            shake.Update(dt);
            const float size = glm::length(shake.RotationOffset());
            if (first < 0) first = size;
            peak = std::max(peak, size);
            ++frames;
        }
        SCOPED_TRACE(c.fadeIn);
        EXPECT_NEAR(frames * dt, c.fadeIn + c.fadeOut, 0.03f);
        EXPECT_GT(peak, 0.5f);
        if (c.fadeIn > 0) {
            EXPECT_LT(first, peak * 0.2f);  // starts gently
        }
        EXPECT_EQ(shake.RotationOffset(), glm::vec3(0.0f));  // nothing left once over
    }
}

TEST(CameraShake, ShakesAddUpAndRoughnessSetsTheirPace) {
    auto wobble = [](float roughness) {
        CameraShake s;
        s.ShakeOnce(1.0f, roughness, 1.0f, 1.0f);
        float travelled = 0.0f;
        glm::vec3 last(0.0f);
        // The 100 steps cover just the 1 s fade-in, the same for both roughness values, so a
        // longer path means quicker swings.
        for (int i = 0; i < 100; ++i) {
            s.Update(0.01f);
            travelled += glm::length(s.RotationOffset() - last);
            last = s.RotationOffset();
        }
        return travelled;
    };
    EXPECT_GT(wobble(20.0f), wobble(2.0f) * 2.0f);
    CameraShake s;
    s.ShakeOnce(1.0f, 5.0f, 0.0f, 1.0f);
    s.ShakeOnce(1.0f, 5.0f, 0.0f, 2.0f);
    s.Update(0.01f);
    EXPECT_EQ(s.ActiveCount(), 2);
    s.Clear();
    EXPECT_EQ(s.ActiveCount(), 0);
}
