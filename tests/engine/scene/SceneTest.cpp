/*
 * Exercises the object world: lifecycle callbacks, copying, lookup, scene changes, pooling and the
 * ending of scheduled work. The tests build small object trees, step the world frame by frame and
 * compare a log or counters with the exact calls expected. Switching and creating act at once,
 * Start and the per-step calls come with frames, and destruction marks an object at once but tears
 * it down later within a frame. Where a frame is run and the log cleared before the real check, it
 * gets earlier callbacks such as Start out of the way.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/TestWorld.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/Pool.h"

namespace engine {
namespace {

using test::Frames;
using test::Recorder;
using Log = std::vector<std::string>;

TEST(Lifecycle, CallsComeInOrderAndDestroyWaitsForTheDestroyPoint) {
    Log log;
    World world;
    Frames frames(world);
    GameObject* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>(&log, "A");
    // Awake and OnEnable run inside AddComponent on an active object; Start waits for the first
    // frame.
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable"}));
    r->logUpdates = true;
    frames.Run();
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
    log.clear();
    world.Destroy(o);
    EXPECT_TRUE(o->IsDestroyed());
    EXPECT_TRUE(log.empty()) << "teardown is deferred";
    frames.Run();
    // Update logging is still on, so this also shows that a destroyed behaviour gets no further
    // per-step calls before its teardown.
    EXPECT_EQ(log, (Log{"A:OnDisable", "A:OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Lifecycle, InactiveObjectsAwakeOnFirstActivation) {
    Log log;
    World world;
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    GameObject* child = world.CreateObject("C", &parent->transform());
    // The child's own flag is on, but its parent is off, so adding a component here must not wake
    // it.
    child->AddComponent<Recorder>(&log, "C");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"C:Awake", "C:OnEnable"}));
    // Awake runs once in a lifetime; later switching repeats just OnDisable and OnEnable, and does
    // so without a frame being run.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"C:Awake", "C:OnEnable", "C:OnDisable", "C:OnEnable"}));
}

// Pooled objects are made, enabled and switched off before their first frame; they must start
// once, on the first frame they are active again, however long they waited.
TEST(Lifecycle, ABehaviourSwitchedOffBeforeItsStartStartsOnceWhenBackOn) {
    struct Case {
        const char* name;
        void (*set)(GameObject& o, Recorder& r, bool on);
    };
    // Both ways of switching off must behave alike: through the whole object, or through the
    // behaviour alone.
    const Case cases[] = {
        {"object", [](GameObject& o, Recorder&, bool on) { o.SetActive(on); }},
        {"behaviour", [](GameObject&, Recorder& r, bool on) { r.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        World world;
        Frames frames(world);
        GameObject* o = world.CreateObject("A");
        auto* r = o->AddComponent<Recorder>(&log, "A");
        // AddComponent has already enabled the behaviour, so its Start is pending at the moment it
        // is switched off.
        c.set(*o, *r, false);
        frames.Run(5);
        EXPECT_EQ(std::count(log.begin(), log.end(), "A:Start"), 0);
        c.set(*o, *r, true);
        // The short spell of being on must not leave a Start behind that the following frames
        // would run.
        c.set(*o, *r, false);  // on and off again inside one frame
        frames.Run(3);
        EXPECT_EQ(std::count(log.begin(), log.end(), "A:Start"), 0);
        c.set(*o, *r, true);
        frames.Run(3);
        // Start has run by now, so switching off and on again must not bring a second one.
        c.set(*o, *r, false);
        c.set(*o, *r, true);
        frames.Run(3);
        EXPECT_EQ(std::count(log.begin(), log.end(), "A:Start"), 1);
    }
}

// Behaviours with only some of the per-step calls: each phase visits exactly those that have
// its call, once per step, in the order they were enabled, through switching on and off,
// destruction and copying (the world keeps one list per phase, and a type's calls are known
// when it is added: its own, an inherited override, one out of reach, one calling the base).
class PhaseProbe : public Behaviour {
public:
    PhaseProbe(Log* log, std::string tag) : log(log), tag(std::move(tag)) {}
    Log* log;
    std::string tag;
    // Entries read "tag:phase", so one log shows both who was called and in what order.
    void Put(const char* phase) { log->push_back(tag + ":" + phase); }
};
class FixedOnly : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;
    void FixedUpdate() override { Put("F"); }
};
class UpdateOnly : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;
    void Update() override { Put("U"); }
};
class UpdateAndLate : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;
    void Update() override { Put("U"); }
    void LateUpdate() override { Put("L"); }
};
// Overrides no per-step call, so it must never show up in the log, even after being disabled and
// enabled again.
class NoSteps : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;
};
// Declares no Update itself; the one it inherits from the class between it and Behaviour must
// still be found.
class InheritsUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};
// A virtual call made through the base class does not look at the access of the override, so a
// private LateUpdate must be called like a public one.
class PrivateLate : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;

private:
    void LateUpdate() override { Put("L"); }
};
// Calling the base version first must not change anything: one entry per step, as with a plain
// override.
class CallsBase : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;
    void FixedUpdate() override {
        Behaviour::FixedUpdate();
        Put("F");
    }
};
// The object and its probe share the tag. The probe is enabled as soon as it is added, so the
// order of these calls is the order expected within each phase.
template <class K>
K* MakeProbe(World& world, Log& log, const char* tag) {
    return world.CreateObject(tag)->AddComponent<K>(&log, tag);
}

TEST(Lifecycle, EachPhaseCallsExactlyTheBehavioursThatHaveItInEnableOrder) {
    Log log;
    World world;
    Frames frames(world);  // 0.02 s frames: one physics step each
    auto* a = MakeProbe<UpdateAndLate>(world, log, "a");
    auto* b = MakeProbe<FixedOnly>(world, log, "b");
    auto* c = MakeProbe<NoSteps>(world, log, "c");
    auto* d = MakeProbe<UpdateOnly>(world, log, "d");
    frames.Run();
    // Phases run one after the other for the whole world: fixed steps first, then updates, then
    // late updates. Within a phase the enable order holds, so a comes before d.
    EXPECT_EQ(log, (Log{"b:F", "a:U", "d:U", "a:L"}));

    // Off and on again: back at the end of each list it belongs to, and only those.
    log.clear();
    a->SetEnabled(false);
    c->SetEnabled(false);
    frames.Run();
    EXPECT_EQ(log, (Log{"b:F", "d:U"}));
    a->SetEnabled(true);
    c->SetEnabled(true);
    log.clear();
    frames.Run();
    // Enabling a again puts it behind d, although it was created first.
    EXPECT_EQ(log, (Log{"b:F", "d:U", "a:U", "a:L"}));

    // A copy has its original's calls, also when made from an original already known.
    auto* e = world.Instantiate(*a);
    // The copy carries its original's tag and log pointer, so it needs a new tag to be told apart
    // in the shared log.
    e->tag = "e";
    auto* f = world.Instantiate(*c);
    f->tag = "f";
    // The object is destroyed before the frames run, so d must be missing from the very first of
    // them.
    world.Destroy(&d->gameObject());
    log.clear();
    frames.Run(2);
    EXPECT_EQ(log, (Log{"b:F", "a:U", "e:U", "a:L", "e:L", "b:F", "a:U", "e:U", "a:L", "e:L"}));

    // Many switched off and on during one frame's update: the lists stay whole after compaction.
    std::vector<UpdateOnly*> many;
    for (int i = 0; i < 20; ++i) many.push_back(MakeProbe<UpdateOnly>(world, log, "m"));
    frames.Run();
    // Switching off every second probe makes gaps throughout the list rather than at one end; ten
    // of the twenty remain.
    for (int i = 0; i < 20; i += 2) many[static_cast<size_t>(i)]->SetEnabled(false);
    b->gameObject().SetActive(false);
    frames.Run();
    log.clear();
    frames.Run();
    EXPECT_EQ(std::count(log.begin(), log.end(), "m:U"), 10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:F"), 0);
    // Probes that were not touched must keep being called exactly once while others leave the
    // lists around them.
    EXPECT_EQ(std::count(log.begin(), log.end(), "e:L"), 1);
    for (int i = 0; i < 20; i += 2) many[static_cast<size_t>(i)]->SetEnabled(true);
    b->gameObject().SetActive(true);
    log.clear();
    frames.Run();
    // Twenty, not thirty: probes that stayed on must not be entered again when the others come
    // back.
    EXPECT_EQ(std::count(log.begin(), log.end(), "m:U"), 20);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:F"), 1);
    (void)f;

    World other;
    Frames more(other);
    Log seen;
    MakeProbe<InheritsUpdate>(other, seen, "i");
    MakeProbe<PrivateLate>(other, seen, "p");
    MakeProbe<CallsBase>(other, seen, "c");
    more.Run(2);
    // The probes were enabled as i, p, c, but c has the only fixed step and so logs first; the two
    // frames give the same three entries each.
    EXPECT_EQ(seen, (Log{"c:F", "i:U", "p:L", "c:F", "i:U", "p:L"}));
}

// A behaviour that sleeps when it has nothing to do gets no frame (or late) updates until
// woken, also when it is switched off and on meanwhile; its other per-step calls go on.
class Sleeper : public Behaviour {
public:
    // The flag picks which of the two calls this instance puts to sleep; the other one serves as
    // the control that must go on.
    explicit Sleeper(bool late) : late_(late) {}
    int updates = 0, lateUpdates = 0;
    bool sleepNow = false;
    void Update() override {
        ++updates;
        // Sleeping is requested from inside the call being put to sleep, so the current call still
        // counts and the next frame is the first without one.
        if (sleepNow && !late_) SetUpdating(false);
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (sleepNow && late_) SetLateUpdating(false);
    }
    void Wake() { late_ ? SetLateUpdating(true) : SetUpdating(true); }
    // Calls received in the phase that can sleep; awake() counts the phase that keeps running.
    int slept() const { return late_ ? lateUpdates : updates; }
    int awake() const { return late_ ? updates : lateUpdates; }

private:
    bool late_;
};

TEST(Lifecycle, ASleepingBehaviourGetsNoUpdatesUntilWoken) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "late updates" : "updates");
        World world;
        Frames frames(world);
        auto* s = world.CreateObject("S")->AddComponent<Sleeper>(late);
        frames.Run(2);
        EXPECT_EQ(s->slept(), 2);
        s->sleepNow = true;
        frames.Run(3);
        // The first of the three frames still gets its call, in which the behaviour goes to sleep:
        // 2 + 1 = 3. The other phase runs in all five frames so far.
        EXPECT_EQ(s->slept(), 3);
        EXPECT_EQ(s->awake(), 5);
        s->gameObject().SetActive(false);
        s->gameObject().SetActive(true);
        frames.Run(2);
        EXPECT_EQ(s->slept(), 3) << "enabling again does not wake it";
        // This must be cleared before waking, or the next call would put the behaviour straight
        // back to sleep.
        s->sleepNow = false;
        s->Wake();
        s->Wake();  // twice: still one update a frame
        frames.Run(2);
        EXPECT_EQ(s->slept(), 5);
        // Woken while switched off: updates once it is back on.
        s->sleepNow = true;
        frames.Run(1);
        s->SetEnabled(false);
        s->sleepNow = false;
        s->Wake();
        frames.Run(1);
        // The sixth call was the one that went to sleep again. Waking a disabled behaviour must
        // not make it update while it is still off.
        EXPECT_EQ(s->slept(), 6);
        s->SetEnabled(true);
        frames.Run(2);
        EXPECT_EQ(s->slept(), 8);
        // Thirteen frames have run in all, and the behaviour was disabled during one of them.
        EXPECT_EQ(s->awake(), 12);
    }
}

// Components that keep lists register in OnEnable and leave in OnDisable; whatever ends a
// behaviour's activity, the two calls must balance.
class Counted : public Behaviour {
public:
    // The counter belongs to the test and must outlive the world, because OnDisable can still run
    // while the world is being destroyed.
    explicit Counted(int* balance) : balance_(balance) {}
    void OnEnable() override { ++*balance_; }
    void OnDisable() override { --*balance_; }

private:
    int* balance_;
};

TEST(Lifecycle, EveryEnableHasItsDisable) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& parent, GameObject& child, Counted& c)> end;
    };
    // Each case ends the behaviour's activity in another way: directly, through its object,
    // through a parent, or not at all before the world goes.
    const Case cases[] = {
        {"destroy object", [](World& w, GameObject&, GameObject& child, Counted&) { w.Destroy(&child); }},
        {"destroy parent", [](World& w, GameObject& parent, GameObject&, Counted&) { w.Destroy(&parent); }},
        {"destroy component", [](World& w, GameObject&, GameObject&, Counted& c) { w.Destroy(&c); }},
        {"deactivate parent", [](World&, GameObject& parent, GameObject&, Counted&) { parent.SetActive(false); }},
        {"disable", [](World&, GameObject&, GameObject&, Counted& c) { c.SetEnabled(false); }},
        {"reparent under inactive",
         [](World& w, GameObject&, GameObject& child, Counted&) {
             GameObject* off = w.CreateObject("off");
             off->SetActive(false);
             // The child's own flag stays on; it is the new inactive parent that makes it inactive
             // and so must trigger OnDisable.
             child.transform().SetParent(&off->transform());
         }},
        {"world shutdown", [](World&, GameObject&, GameObject&, Counted&) {}},
    };
    for (const Case& c : cases) {
        // Declared outside the block that holds the world, so that it can be read after the
        // world's destructor has run.
        int balance = 0;
        {
            World world;
            Frames frames(world);
            GameObject* parent = world.CreateObject("P");
            GameObject* child = world.CreateObject("C", &parent->transform());
            Counted* counted = child->AddComponent<Counted>(&balance);
            frames.Run();
            ASSERT_EQ(balance, 1) << c.name;
            c.end(world, *parent, *child, *counted);
            frames.Run();
            // The shutdown case does nothing to the behaviour, so its balance is still 1 here and
            // is checked once the world is gone.
            if (std::string(c.name) != "world shutdown") {
                EXPECT_EQ(balance, 0) << c.name;
            }
        }
        // Catches a missing OnDisable, which would leave 1, as well as a second one during the
        // world's teardown, which would give -1.
        EXPECT_EQ(balance, 0) << c.name << " (after the world is gone)";
    }
}

// Spawns and destroys from inside its own callbacks, and fails loudly when called after
// its own destruction.
class Churn : public Behaviour {
public:
    // The counters are static because they must survive the instances they count. They are shared
    // by all Churn objects and are not reset, so another test using this class would add to the
    // same totals.
    static inline int callsAfterDestroy = 0;
    static inline int updates = 0;
    std::vector<GameObject*>* victims = nullptr;
    bool spawner = false;
    void Update() override {
        // Destruction is deferred, so the memory is still valid here and a wrongly made call can
        // be counted instead of crashing.
        if (IsDestroyed()) ++callsAfterDestroy;
        ++updates;
        if (!spawner) return;
        // Destroy every other live churner, including ones not updated yet this frame,
        // and spawn replacements (which must not update before their Start next frame).
        for (GameObject*& v : *victims) {
            if (v && !v->IsDestroyed()) {
                world().Destroy(v);
                GameObject* fresh = world().CreateObject("fresh");
                fresh->AddComponent<Churn>();
                // The loop variable is a reference into the vector, so the replacement becomes the
                // victim of the next frame.
                v = fresh;
            }
        }
    }
    void LateUpdate() override {
        if (IsDestroyed()) ++callsAfterDestroy;
    }
    void OnTriggerEnter(Collider&) override {}
};

TEST(Lifecycle, SpawnAndDestroyInsideCallbacksNeverMeetsADeadObject) {
    World world;
    Frames frames(world);
    std::vector<GameObject*> victims;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = world.CreateObject("victim");
        o->AddComponent<Churn>();
        victims.push_back(o);
        // Victims 0 to 10 are enabled before the spawner and 11 to 19 after it, so destruction
        // hits both objects that have updated this frame and objects still waiting for their turn.
        if (i == 10) {  // in the middle of the update order
            GameObject* s = world.CreateObject("spawner");
            auto* c = s->AddComponent<Churn>();
            c->spawner = true;
            c->victims = &victims;
        }
    }
    frames.Run(5);
    EXPECT_EQ(Churn::callsAfterDestroy, 0);
    // Frame 1: the 11 victims before the spawner in update order, then the spawner, which
    // destroys the rest before their turn. Replacements queue behind the spawner, so from
    // then on each frame destroys them before they ever update.
    EXPECT_EQ(Churn::updates, 11 + 5);
    // Twenty replacements and the spawner: those destroyed during a frame's update are already
    // removed when that frame ends.
    EXPECT_EQ(world.objectCount(), 21u);
}

// A behaviour holding references into its own object tree.
class Turret : public Behaviour {
public:
    Transform* barrel = nullptr;
    Behaviour* sibling = nullptr;
    int awakeCount = 0;
    // Tells a template, which must stay at 0, from a copy that has been switched on.
    void Awake() override { ++awakeCount; }
    // A fresh copy still holds its original's pointers. Remap turns a pointer into the copied tree
    // into its counterpart in the copy and gives back others unchanged, so every reference into
    // the tree needs a line here or the copy would act on the template's parts.
    void OnCloned(const CloneMap& map) override {
        barrel = map.Remap(barrel);
        sibling = map.Remap(sibling);
    }
};
class Marker : public Behaviour {
public:
    int value = 0;
};

TEST(Instantiate, CopiesTheTreeAndRemapsInnerReferences) {
    World world;
    GameObject* tmpl = world.CreateObject("Tank");
    // Switched off before any component is added; on an active object AddComponent would run Awake
    // at once.
    tmpl->SetActive(false);
    GameObject* model = world.CreateObject("TankModel", &tmpl->transform());
    GameObject* barrel = world.CreateObject("Barrel", &model->transform());
    barrel->transform().SetLocalPosition({0, 1, 2});
    GameObject* outside = world.CreateObject("Outside");
    auto* turret = tmpl->AddComponent<Turret>();
    turret->barrel = &barrel->transform();
    // Points outside the copied tree on purpose, to show that such a reference is kept rather than
    // remapped.
    turret->sibling = outside->AddComponent<Marker>();
    auto* marker = barrel->AddComponent<Marker>();
    marker->value = 7;
    EXPECT_EQ(turret->awakeCount, 0) << "templates stay asleep";

    // Given a component, Instantiate copies the whole object tree around it and returns the
    // matching component of the copy.
    Turret* copy = world.Instantiate(*turret);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, turret);
    EXPECT_FALSE(copy->gameObject().activeSelf()) << "the copy keeps the template's flag";
    EXPECT_EQ(copy->awakeCount, 0);
    // The path is relative to the transform it is called on, so the root's own name is left out.
    Transform* copiedBarrel = copy->transform().Find("TankModel/Barrel");
    ASSERT_NE(copiedBarrel, nullptr);
    EXPECT_EQ(copy->barrel, copiedBarrel);
    EXPECT_EQ(copy->sibling, turret->sibling) << "references outside the tree stay";
    EXPECT_EQ(copiedBarrel->localPosition(), glm::vec3(0, 1, 2));
    ASSERT_NE(copiedBarrel->gameObject().GetComponent<Marker>(), nullptr);
    // Plain fields set on the template come along with the copy.
    EXPECT_EQ(copiedBarrel->gameObject().GetComponent<Marker>()->value, 7);

    copy->gameObject().SetActive(true);
    EXPECT_EQ(copy->awakeCount, 1);
    EXPECT_EQ(turret->awakeCount, 0);
}

TEST(Lifecycle, AChildOfADestroyedObjectGoesWithIt) {
    Log log;
    World world;
    Frames frames(world);
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", &parent->transform());
    child->AddComponent<Recorder>(&log, "C");
    GameObject* keeper = world.CreateObject("K");
    // Destroying the parent marks its subtree at once, while the teardown itself waits for the
    // frame. The next two steps work on that marked but still existing tree.
    world.Destroy(parent);
    child->transform().SetParent(&keeper->transform());  // refused: it is destroyed with its parent
    GameObject* late = world.CreateObject("late", &parent->transform());  // born into a dying tree
    EXPECT_TRUE(late->IsDestroyed());
    frames.Run();
    // Just the keeper is left: the child went with its old parent, and so did the object born
    // under it.
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.Find("K"), keeper);
    // One OnDisable and one OnDestroy, and no Start, since the child was destroyed before its
    // first frame.
    EXPECT_EQ(log, (Log{"C:Awake", "C:OnEnable", "C:OnDisable", "C:OnDestroy"}));
}

TEST(Objects, GetComponentFindsDerivedTypesAndForgetsDestroyedOnes) {
    World world;
    Frames frames(world);
    GameObject* o = world.CreateObject("O");
    // Asks before anything is added so that a miss may be remembered; the lookup after the add
    // must not return it.
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    auto* m = o->AddComponent<Marker>();
    EXPECT_EQ(o->GetComponent<Marker>(), m) << "a cached miss must not hide a later add";
    // A lookup by base class finds a component of a derived type.
    EXPECT_EQ(o->GetComponent<Behaviour>(), m);
    world.Destroy(m);
    // Hidden from lookups as soon as it is marked destroyed; it leaves the component list when the
    // frame runs.
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    frames.Run();
    EXPECT_TRUE(o->components().empty());
}

TEST(Objects, FindByNameAndPathSeesOnlyActiveObjects) {
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    GameObject* panel = world.CreateObject("Panel", &canvas->transform());
    GameObject* button = world.CreateObject("Button", &panel->transform());
    // A bare name is found at any depth, whereas a name with slashes is followed step by step from
    // a root.
    EXPECT_EQ(world.Find("Button"), button);
    EXPECT_EQ(world.Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(world.Find("Panel/Button"), nullptr) << "paths start at a root";
    panel->SetActive(false);
    // The button's own flag is still on; its inactive parent is enough to hide it from the world's
    // search.
    EXPECT_EQ(world.Find("Button"), nullptr);
    EXPECT_EQ(canvas->transform().Find("Panel/Button"), &button->transform()) << "child lookup sees inactive";
}

TEST(Scenes, LoadSceneReplacesAllButPersistentObjectsAtTheEndOfTheFrame) {
    Log log;
    World world;
    Frames frames(world);
    // The builder is called when the scene is actually loaded, so the recorder it adds logs
    // nothing before then.
    world.RegisterScene("GameScene", [&](World& w) { w.CreateObject("Manager")->AddComponent<Recorder>(&log, "M"); });
    world.CreateObject("Loading")->AddComponent<Recorder>(&log, "L");
    GameObject* service = world.CreateObject("Service");
    service->AddComponent<Recorder>(&log, "S");
    world.DontDestroyOnLoad(service);
    frames.Run();
    log.clear();
    world.LoadScene("GameScene");
    // The request alone changes nothing: the old scene stays usable until the frame has run.
    EXPECT_NE(world.Find("Loading"), nullptr);
    frames.Run();
    EXPECT_EQ(world.sceneName(), "GameScene");
    EXPECT_EQ(world.Find("Loading"), nullptr);
    EXPECT_EQ(world.Find("Service"), service);
    EXPECT_NE(world.Find("Manager"), nullptr);
    // The old scene is torn down before the new one is built. The persistent service logs nothing,
    // and the manager's Start is missing because it waits for the next frame.
    EXPECT_EQ(log, (Log{"L:OnDisable", "L:OnDestroy", "M:Awake", "M:OnEnable"}));
}

TEST(Frame, EndOfFrameCallsRunAfterLateUpdate) {
    Log log;
    World world;
    Frames frames(world);
    auto* r = world.CreateObject("R")->AddComponent<Recorder>(&log, "R");
    frames.Run();
    r->logUpdates = true;
    log.clear();
    world.RunAtEndOfFrame([&] {
        log.push_back("end");
        // A call queued while end-of-frame calls are running belongs to the next frame; were it
        // run in the same one, a call that queues itself again would never let the frame end.
        world.RunAtEndOfFrame([&] { log.push_back("next frame's end"); });
    });
    frames.Run();
    EXPECT_EQ(log, (Log{"R:FixedUpdate", "R:Update", "R:LateUpdate", "end"}));
    frames.Run();
    EXPECT_EQ(log.back(), "next frame's end");
}

class Bullet : public Behaviour {};

TEST(Pools, ReuseIsFirstInFirstOut) {
    World world;
    GameObject* tmpl = world.CreateObject("Bullet");
    tmpl->SetActive(false);
    Bullet* proto = tmpl->AddComponent<Bullet>();
    // The inactive template is what the pool copies; it is never handed out itself.
    Pool<Bullet> pool(world, *proto);
    pool.Warm(3);
    EXPECT_EQ(pool.available(), 3u);
    Bullet* a = pool.Get();
    Bullet* b = pool.Get();
    Bullet* c = pool.Get();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.available(), 0u);
    // Released in another order than they were taken, so the checks below can tell
    // first-in-first-out from last-in-first-out or creation order.
    pool.Release(b);
    pool.Release(c);
    pool.Release(a);
    pool.Release(a);  // refused: already resting
    EXPECT_EQ(pool.available(), 3u);
    // Release also switches the object off, and Get switches it back on.
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    Bullet* d = pool.Get();  // empty: grows
    EXPECT_NE(d, a);
    // Three from Warm and one made because the pool was empty; reused objects are not counted
    // again.
    EXPECT_EQ(pool.created(), 4u);
    pool.Release(proto);  // refused: not from this pool
    EXPECT_EQ(pool.available(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class Scheduler : public Behaviour {
public:
    int calls = 0;
    // Counts once when started and then about every 0.1 s. It has no end of its own, so it stops
    // only when something ends it from outside.
    Routine Loop() {
        for (;;) {
            ++calls;
            co_await WaitSeconds(0.1f);
        }
    }
};

// A schedule scope set on a root covers what behaviours below it (and copies of them) start
// and the transform tweens made on them; ending the scope ends exactly those.
TEST(ScheduleScope, EndingAScopeEndsWhatItsObjectsScheduledAndNothingElse) {
    constexpr std::uint32_t kScope = 7;
    World world;
    test::Frames frames(world);
    GameObject* root = world.CreateObject("Root");
    root->SetScheduleScope(kScope);
    GameObject* child = world.CreateObject("Child", &root->transform());
    auto* inside = child->AddComponent<Scheduler>();
    // The copy is a separate root, so it can be in the scope only because its original's scope was
    // copied with it.
    GameObject* copy = world.Instantiate(*root);
    auto* copied = copy->GetComponentInChildren<Scheduler>(true);
    auto* outside = world.CreateObject("Outside")->AddComponent<Scheduler>();
    EXPECT_EQ(child->ScheduleScope(), kScope);
    EXPECT_EQ(copied->gameObject().ScheduleScope(), kScope);
    // Zero stands for having no scope.
    EXPECT_EQ(outside->gameObject().ScheduleScope(), 0u);

    int invoked = 0;
    // Each scheduler gets one routine, one delayed call and one transform tween, so three
    // scheduled things per object.
    for (Scheduler* s : {inside, copied, outside}) {
        s->StartRoutine(s->Loop(), "Loop");
        s->Invoke([&invoked] { ++invoked; }, 0.5f);
        world.tweens().Move(s->transform(), glm::vec3(10.0f), 1.0f);
    }
    float value = 0.0f;
    // This tween has no object from which to take a scope, so it is put into one by hand.
    world.tweens().Float(&value, 0.0f, 1.0f, 1.0f, [&value](float v) { value = v; }).SetScope(kScope);
    frames.Run(5);
    // Five frames of 0.02 s make 0.1 s, so nothing has finished yet. The count returned is three
    // for each of the two scoped objects plus the float tween, seven in all.
    EXPECT_EQ(world.EndScheduleScope(kScope), 2 * 3 + 1);
    const int insideCalls = inside->calls;
    const float valueAtEnd = value;
    // Another 1.2 s is enough for the outside object's 0.5 s call and 1 s move to finish, and for
    // its loop to run about twelve more times.
    frames.Run(60);
    EXPECT_EQ(inside->calls, insideCalls);
    EXPECT_EQ(invoked, 1) << "only the outside call ran";
    EXPECT_GT(outside->calls, insideCalls + 5);
    EXPECT_EQ(value, valueAtEnd);
    EXPECT_FLOAT_EQ(outside->transform().position().x, 10.0f);
    EXPECT_LT(inside->transform().position().x, 10.0f);
    EXPECT_EQ(world.EndScheduleScope(0), 0) << "no scope is not a scope";
}

}  // namespace
}  // namespace engine
