#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/gl/WindowBackend.h"

using engine::WindowBackend;

// Counter ticks: a period of 100 stands for one frame at the target rate.
TEST(FramePacing, EarlyFramesWaitForTheirSlotAndLateOnesWaitForNothing) {
    constexpr std::uint64_t P = 100;
    struct Case {
        const char* what;
        std::uint64_t previous, now, deadline;
    };
    const Case cases[] = {
        {"first frame: one period from now", 0, 5000, 5100},
        {"early frame: waits for the next slot", 1000, 1040, 1100},
        {"frame ending just on its slot", 1000, 1100, 1100},
        {"a little late: keeps the slot, so it waits for nothing", 1000, 1150, 1100},
        {"exactly a period late: still the slot", 1000, 1200, 1100},
        {"more than a period late: counts from now, no extra period", 1000, 1350, 1350},
        {"far behind after a stall: from now, no catching up", 1000, 9000, 9000},
    };
    for (const Case& c : cases) {
        const std::uint64_t deadline = WindowBackend::NextFrameDeadline(c.previous, c.now, P);
        EXPECT_EQ(deadline, c.deadline) << c.what;
        // A frame slower than the period never sleeps.
        if (c.previous != 0 && c.now >= c.previous + P) {
            EXPECT_LE(deadline, c.now) << c.what;
        }
    }
}

TEST(FramePacing, FramesSlowerThanThePeriodNeverSleep) {
    // 1.5 and 3.5 periods of work a frame: the deadline never runs ahead of the clock.
    for (const std::uint64_t work : {150u, 350u}) {
        std::uint64_t now = 1000, deadline = WindowBackend::NextFrameDeadline(0, now, 100);
        now = deadline;  // the first frame waited its period
        for (int frame = 0; frame < 50; ++frame) {
            now += work;
            deadline = WindowBackend::NextFrameDeadline(deadline, now, 100);
            ASSERT_LE(deadline, now) << "work " << work << ", frame " << frame;
        }
    }
}
