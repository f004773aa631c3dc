/*
 * Drives coroutine sequences and delayed calls through a world stepped in fixed-length frames, and
 * compares the order of their log entries. A sequence runs up to its first wait inside
 * StartRoutine; after that the world resumes it during a frame once its wait is over. Each test
 * therefore queues its work first, then runs a known number of frames and checks the shared log or
 * counters. Frame lengths are chosen so that the frame in which a wait ends can be worked out by
 * hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/TestWorld.h"
#include "engine/runtime/RoutineRunner.h"

namespace engine {
namespace {

using test::Frames;
using Log = std::vector<std::string>;

class Host : public Behaviour {};

// The tag is taken by value so that the suspended coroutine keeps its own copy. The log is held by
// reference and must outlive the routine, which is why the tests declare it before the world.
Routine Steps(Log& log, std::string tag, float wait) {
    log.push_back(tag + "0");
    co_await WaitSeconds(wait);
    log.push_back(tag + "1");
    co_await WaitFrame();
    log.push_back(tag + "2");
}

Routine Nested(Log& log) {
    log.push_back("outer");
    // Awaiting another routine runs it to its first wait at once, and this one goes on only after
    // the inner one has finished.
    co_await Steps(log, "inner", 0.1f);
    log.push_back("outer done");
}

TEST(Routines, RunAtOnceThenResumeInStartOrder) {
    Log log;
    World world;
    Frames frames(world, 0.05);
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    h->StartRoutine(Steps(log, "a", 0.1f));
    h->StartRoutine(Steps(log, "b", 0.1f));
    h->StartRoutine(Steps(log, "c", 0.05f));
    EXPECT_EQ(log, (Log{"a0", "b0", "c0"}));
    frames.Run();  // t = 0.05
    EXPECT_EQ(log, (Log{"a0", "b0", "c0", "c1"}));
    // At t = 0.10 a and b end their waits and c ends its one-frame wait, resumed in start order;
    // at 0.15 a and b log their last entries. The third frame has nothing left to run.
    frames.Run(3);
    EXPECT_EQ(log, (Log{"a0", "b0", "c0", "c1", "a1", "b1", "c2", "a2", "b2"}));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST(Routines, NestedSequencesRunAsOneStep) {
    Log log;
    World world;
    Frames frames(world, 0.05);
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    const RoutineHandle handle = h->StartRoutine(Nested(log));
    EXPECT_TRUE(world.routines().IsRunning(handle));
    frames.Run(6);
    EXPECT_EQ(log, (Log{"outer", "inner0", "inner1", "inner2", "outer done"}));
    EXPECT_FALSE(world.routines().IsRunning(handle));
}

TEST(Routines, StopByHandleNameOwnerAndDeactivation) {
    struct Case {
        const char* name;
        void (*stop)(World&, Host&, RoutineHandle first);
        Log expected;
    };
    // One 0.05 s frame follows the stop, just enough for a surviving routine to log its "1" entry;
    // "2" would need another frame. Switching the object off ends its routines for good, even if
    // it is back on before the frame, while disabling just the behaviour leaves them running.
    const Case cases[] = {
        {"handle", [](World&, Host& h, RoutineHandle first) { h.StopRoutine(first); }, {"a0", "b0", "b1"}},
        {"name", [](World&, Host& h, RoutineHandle) { h.StopRoutine("blink"); }, {"a0", "b0", "b1"}},
        {"owner", [](World&, Host& h, RoutineHandle) { h.StopAllRoutines(); }, {"a0", "b0"}},
        {"deactivate", [](World&, Host& h, RoutineHandle) { h.gameObject().SetActive(false); h.gameObject().SetActive(true); }, {"a0", "b0"}},
        {"destroy", [](World& w, Host& h, RoutineHandle) { w.Destroy(&h.gameObject()); }, {"a0", "b0"}},
        {"disable keeps them", [](World&, Host& h, RoutineHandle) { h.SetEnabled(false); }, {"a0", "b0", "a1", "b1"}},
    };
    for (const Case& c : cases) {
        Log log;
        World world;
        Frames frames(world, 0.05);
        Host* h = world.CreateObject("h")->AddComponent<Host>();
        const RoutineHandle first = h->StartRoutine(Steps(log, "a", 0.05f), "blink");
        h->StartRoutine(Steps(log, "b", 0.05f), "other");
        c.stop(world, *h, first);
        frames.Run();
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

Routine SelfStopping(Log& log, Host& h) {
    log.push_back("before");
    h.StopAllRoutines();  // goes on to its next wait, then ends
    log.push_back("after");
    co_await WaitFrame();
    log.push_back("never");
}

TEST(Routines, ASequenceMayStopItself) {
    Log log;
    World world;
    Frames frames(world);
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    // The routine is stopped before StartRoutine returns, so there is no running sequence to hand
    // out and the handle is invalid.
    EXPECT_FALSE(h->StartRoutine(SelfStopping(log, *h)).valid());
    frames.Run(2);
    EXPECT_EQ(log, (Log{"before", "after"}));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

Routine GameAndReal(Log& log) {
    co_await WaitSeconds(0.1f);
    log.push_back("game");
}
Routine Real(Log& log) {
    co_await WaitRealtime(0.1f);
    log.push_back("real");
}

TEST(Routines, TimeScaleZeroHoldsGameTimeWaitsOnly) {
    Log log;
    World world;
    Frames frames(world, 0.05);
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    h->StartRoutine(GameAndReal(log));
    h->StartRoutine(Real(log));
    bool called = false;
    h->Invoke([&] { called = true; }, 0.1f);
    world.time().timeScale = 0.0f;
    // Ten frames are 0.5 s of real time but no game time, so just the realtime wait can end.
    frames.Run(10);
    EXPECT_EQ(log, (Log{"real"}));
    EXPECT_FALSE(called);
    world.time().timeScale = 1.0f;
    // Three frames add 0.15 s of game time, past the 0.1 s that both held waits need.
    frames.Run(3);
    EXPECT_EQ(log, (Log{"real", "game"}));
    EXPECT_TRUE(called);
}

// The flag is read through a reference each time the condition is tested, so the test can change
// it between frames.
Routine Conditions(Log& log, const bool& flag) {
    co_await WaitUntil([&] { return flag; });
    log.push_back("until");
    co_await WaitWhile([&] { return flag; });
    log.push_back("while");
    co_await WaitEndOfFrame();
    log.push_back("end of frame");
}

TEST(Routines, ConditionAndEndOfFrameWaits) {
    Log log;
    bool flag = false;
    World world;
    Frames frames(world);
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    h->StartRoutine(Conditions(log, flag));
    frames.Run(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    frames.Run();
    EXPECT_EQ(log, (Log{"until"}));
    flag = false;
    frames.Run();
    // The end-of-frame wait ends in the same frame in which it began, so both entries come from
    // one Run.
    EXPECT_EQ(log, (Log{"until", "while", "end of frame"}));
}

TEST(DelayedCalls, RunOnceOrRepeatAndCanBeCancelled) {
    World world;
    Frames frames(world, 0.1);
    Host* h = world.CreateObject("h")->AddComponent<Host>();
    int once = 0, repeated = 0, cancelled = 0;
    h->Invoke([&] { ++once; }, 0.15f);
    h->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
    const RoutineHandle c = h->Invoke([&] { ++cancelled; }, 0.1f);
    h->CancelInvoke(c);
    frames.Run(10);  // t = 1.0: repeats at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    EXPECT_EQ(cancelled, 0);
    // Without a handle this cancels the behaviour's remaining calls; otherwise the repeats due at
    // 1.1, 1.3 and 1.5 would raise the count.
    h->CancelInvoke();
    frames.Run(5);
    EXPECT_EQ(repeated, 5);
}

}  // namespace
}  // namespace engine
