/*
 * Runs small worlds step by step and checks which trigger calls the colliders' objects receive.
 * Sensor counts enters, stays and exits, MakeCircle builds a body that carries one, and Frames
 * drives the world, so moves, disables and destroys made between runs show up as calls in the next
 * frames. Other tests compare contacts with a table of shapes and with a direct test of each pair.
 * The last one repeats a seeded simulation in which Splitter objects bounce, spawn and destroy
 * themselves, and compares the logs.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerWorld.h"
#include "scene/TestWorld.h"

namespace engine {
namespace {

using test::Frames;

// Counts trigger calls per other object's name.
class Sensor : public Behaviour {
public:
    // Keyed by the other object's name, so two colliders of one object, or two objects sharing a
    // name, add to the same count.
    std::map<std::string, int> enters, stays, exits;
    // Runs after the count is taken, so the enter is recorded even when the hook destroys the
    // objects involved.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        ++enters[other.gameObject().name()];
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { ++stays[other.gameObject().name()]; }
    void OnTriggerExit(Collider& other) override { ++exits[other.gameObject().name()]; }
};

struct Body {
    GameObject* object;
    Collider* collider;
    Sensor* sensor;
};

// Two unscaled bodies of the default radius 0.5 touch up to a centre distance of 1.0, the figure
// behind positions such as 0.9 and 1.1 in the tests.
Body MakeCircle(World& w, const char* name, glm::vec3 at, float radius = 0.5f) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<Collider>();
    c->SetCircle(radius);
    return {o, c, o->AddComponent<Sensor>()};
}

TEST(Triggers, EnterStayExitFollowMovement) {
    World world;
    Frames frames(world);  // one physics step per frame
    Body a = MakeCircle(world, "a", {0, 0, 0});
    Body b = MakeCircle(world, "b", {5, 0, 0});
    frames.Run();
    EXPECT_TRUE(a.sensor->enters.empty());
    b.object->transform().SetPosition({0.9f, 0, 0});
    // The first of these frames brings the enter and the other two bring one stay each, hence the
    // 2 below: an enter and a stay never fall in the same step.
    frames.Run(3);
    EXPECT_EQ(a.sensor->enters["b"], 1);
    EXPECT_EQ(b.sensor->enters["a"], 1);
    EXPECT_EQ(a.sensor->stays["b"], 2);
    EXPECT_TRUE(world.triggers().AreTouching(*a.collider, *b.collider));
    b.object->transform().SetPosition({1.1f, 0, 0});
    frames.Run(2);
    EXPECT_EQ(a.sensor->exits["b"], 1);
    EXPECT_EQ(b.sensor->exits["a"], 1);
    EXPECT_FALSE(world.triggers().AreTouching(*a.collider, *b.collider));
}

TEST(Triggers, LeavingByDisableDeactivateOrDestroyExitsExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void(World&, Body& leaver)> leave;
        std::function<void(World&, Body& leaver)> comeBack;  // may be empty
        int leaverExits;  // what the leaver's own behaviours hear
    };
    // The last number differs because a disabled or destroyed collider leaves the leaver's sensor
    // active to hear the exit, while deactivating the object silences its sensor too. The staying
    // side hears one exit in each case.
    const Case cases[] = {
        {"disable collider", [](World&, Body& l) { l.collider->SetEnabled(false); },
         [](World&, Body& l) { l.collider->SetEnabled(true); }, 1},
        {"deactivate object", [](World&, Body& l) { l.object->SetActive(false); },
         [](World&, Body& l) { l.object->SetActive(true); }, 0},
        {"destroy object", [](World& w, Body& l) { w.Destroy(l.object); }, nullptr, 0},
        {"destroy collider", [](World& w, Body& l) { w.Destroy(l.collider); }, nullptr, 1},
    };
    for (const Case& c : cases) {
        World world;
        Frames frames(world);
        Body stay = MakeCircle(world, "stay", {0, 0, 0});
        Body leaver = MakeCircle(world, "leaver", {0.5f, 0, 0});
        frames.Run(2);
        ASSERT_EQ(stay.sensor->enters["leaver"], 1) << c.name;
        Sensor* leaverSensor = leaver.sensor;
        // Points into the sensor instead of copying, so it shows exits counted later, but it is
        // valid only as long as the sensor exists.
        std::map<std::string, int>* leaverExits = &leaverSensor->exits;
        c.leave(world, leaver);
        // More frames than the exit needs, so that a repeated exit would be counted as well.
        frames.Run(3);
        EXPECT_EQ(stay.sensor->exits["leaver"], 1) << c.name;
        if (std::string(c.name) != "destroy object") {  // else the leaver's sensor is gone
            EXPECT_EQ((*leaverExits)["stay"], c.leaverExits) << c.name;
        }
        EXPECT_EQ(world.triggers().pairCount(), 0u) << c.name;
        if (c.comeBack) {
            c.comeBack(world, leaver);
            frames.Run();
            EXPECT_EQ(stay.sensor->enters["leaver"], 2) << c.name << ": coming back is a new entry";
        }
        // Checked again after the return, because a new entry must not bring another exit for the
        // old contact.
        EXPECT_EQ(stay.sensor->exits["leaver"], 1) << c.name;
    }
}

TEST(Triggers, DestroyingBothSidesInsideEnterIsSafe) {
    World world;
    Frames frames(world);
    Body bullet = MakeCircle(world, "bullet", {0, 0, 0});
    MakeCircle(world, "cube", {0.2f, 0, 0});
    Body other = MakeCircle(world, "other", {-0.2f, 0, 0});
    int spawned = 0;
    // The expectations need the bullet to meet the cube, created before "other", first. That enter
    // destroys both of them, so the hook never runs for "other", which still hears one enter and
    // one matching exit from the bullet.
    bullet.sensor->onEnter = [&](Collider& hit) {
        world.Destroy(&hit.gameObject());
        world.Destroy(bullet.object);
        MakeCircle(world, "shard", {0.1f, 0, 0});  // joins in the next pass
        ++spawned;
    };
    frames.Run(3);
    EXPECT_EQ(spawned, 1) << "a destroyed bullet hears nothing more";
    EXPECT_EQ(world.Find("cube"), nullptr);
    EXPECT_EQ(other.sensor->enters["bullet"], 1);
    EXPECT_EQ(other.sensor->exits["bullet"], 1);
    EXPECT_EQ(other.sensor->enters["shard"], 1);
}

TEST(Triggers, ShapesOverlapAsTheyShould) {
    struct Case {
        const char* name;
        Collider::Shape shapeA;
        // For boxes these are full side lengths along x and z: {2, 2} reaches 1 from the centre.
        glm::vec2 sizeA;  // circles: x is the radius
        float yawA;
        Collider::Shape shapeB;
        glm::vec2 sizeB;
        glm::vec3 posB;
        float yawB;
        glm::vec3 scaleB;
        bool overlap;
    };
    using S = Collider::Shape;
    // Edges that just meet count as overlap, as with two unit circles 2.0 apart. In the corner
    // case the circle's centre is 0.8 past the corner on both axes, about 1.13 away and beyond its
    // radius of 1. The diamonds' facing sides lie 1 from each centre: centres 2.83 apart leave a
    // gap, 1.98 apart do not. At 2.83 their axis-aligned bounds still overlap, so a bounds test
    // alone would get that case wrong.
    const Case cases[] = {
        {"circles apart", S::Circle, {1, 0}, 0, S::Circle, {1, 0}, {2.01f, 0, 0}, 0, {1, 1, 1}, false},
        {"circles touching", S::Circle, {1, 0}, 0, S::Circle, {1, 0}, {2.0f, 0, 0}, 0, {1, 1, 1}, true},
        {"circle scaled by transform", S::Circle, {1, 0}, 0, S::Circle, {1, 0}, {2.5f, 0, 0}, 0, {1.6f, 1, 1}, true},
        {"height ignored", S::Circle, {1, 0}, 0, S::Circle, {1, 0}, {0, 30, 0}, 0, {1, 1, 1}, true},
        {"box corner vs circle", S::Box, {2, 2}, 0, S::Circle, {1, 0}, {1.8f, 0, 1.8f}, 0, {1, 1, 1}, false},
        {"box side vs circle", S::Box, {2, 2}, 0, S::Circle, {1, 0}, {1.9f, 0, 0}, 0, {1, 1, 1}, true},
        {"axis box ignores yaw", S::Box, {2, 2}, 0, S::Box, {4, 0.2f}, {0, 0, 2.5f}, 90, {1, 1, 1}, false},
        {"rotated box follows yaw", S::Box, {2, 2}, 0, S::RotatedBox, {4, 0.2f}, {0, 0, 2.5f}, 90, {1, 1, 1}, true},
        {"rotated boxes, diamond gap", S::RotatedBox, {2, 2}, 45, S::RotatedBox, {2, 2}, {2.0f, 0, 2.0f}, 45, {1, 1, 1}, false},
        {"rotated boxes, diamond touch", S::RotatedBox, {2, 2}, 45, S::RotatedBox, {2, 2}, {1.4f, 0, 1.4f}, 45, {1, 1, 1}, true},
        {"box scaled by transform", S::Box, {2, 2}, 0, S::Box, {2, 2}, {0, 0, 3.5f}, 0, {1, 1, 3}, true},
    };
    for (const Case& c : cases) {
        World world;
        Frames frames(world);
        auto place = [&](const char* name, S shape, glm::vec2 size, glm::vec3 pos, float yaw, glm::vec3 scale) {
            GameObject* o = world.CreateObject(name);
            o->transform().SetPosition(pos);
            // Yaw is set for each shape, but a plain Box must ignore it. The 4 by 0.2 strip at z
            // 2.5, turned by 90 degrees, spans z 0.5 to 4.5 and meets the box that ends at z 1;
            // unturned it spans 2.4 to 2.6 and misses.
            o->transform().SetLocalEulerAngles({0, yaw, 0});
            // Scale multiplies the collider's size: a z scale of 3 turns a half depth of 1 into 3,
            // so the box centred at z 3.5 begins at 0.5.
            o->transform().SetLocalScale(scale);
            auto* col = o->AddComponent<Collider>();
            if (shape == S::Circle) col->SetCircle(size.x);
            if (shape == S::Box) col->SetBox(size);
            if (shape == S::RotatedBox) col->SetRotatedBox(size);
            return col;
        };
        Collider* a = place("a", c.shapeA, c.sizeA, {0, 0, 0}, c.yawA, {1, 1, 1});
        Collider* b = place("b", c.shapeB, c.sizeB, c.posB, c.yawB, c.scaleB);
        frames.Run();
        EXPECT_EQ(world.triggers().AreTouching(*a, *b), c.overlap) << c.name;
    }
}

TEST(Triggers, LayerMatrixAndSameObjectPairsAreSkipped) {
    World world;
    Frames frames(world);
    Body a = MakeCircle(world, "a", {0, 0, 0});
    Body b = MakeCircle(world, "b", {0.1f, 0, 0});
    Body c = MakeCircle(world, "c", {-0.1f, 0, 0});
    a.object->SetLayer(3);
    b.object->SetLayer(4);
    // Blocks contact between a and b alone; c keeps its default layer and so still meets both of
    // them.
    world.triggers().SetLayerCollision(3, 4, false);
    a.object->AddComponent<Collider>()->SetCircle(1.0f);  // a second collider on a: no self pair
    frames.Run();
    EXPECT_EQ(a.sensor->enters.count("b"), 0u);
    EXPECT_EQ(a.sensor->enters["c"], 2) << "each of a's colliders meets c";
    EXPECT_EQ(a.sensor->enters.count("a"), 0u);
    EXPECT_EQ(c.sensor->enters["b"], 1);
}

TEST(Triggers, ManyMovingCollidersMatchABruteForceCheck) {
    World world;
    Frames frames(world);
    // Smaller than the widest ordinary shapes, which measure 2.0 across, so a shape can cover
    // several cells.
    world.triggers().SetCellSize(1.5f);
    std::vector<Collider*> all;
    Random& r = world.random();
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.CreateObject("c" + std::to_string(i));
        o->transform().SetPosition({r.Range(-20.0f, 20.0f), 0, r.Range(-20.0f, 20.0f)});
        o->transform().SetLocalEulerAngles({0, r.Range(0.0f, 360.0f), 0});
        auto* c = o->AddComponent<Collider>();
        const int kind = i % 3;
        if (kind == 0) c->SetCircle(r.Range(0.2f, 1.0f));
        if (kind == 1) c->SetBox({r.Range(0.3f, 2.0f), r.Range(0.3f, 2.0f)});
        if (kind == 2) c->SetRotatedBox({r.Range(0.3f, 2.0f), r.Range(0.3f, 2.0f)});
        // Collider 7 was just given a box, as 7 % 3 is 1, and this replaces it. At 60 units it
        // spans 40 cells and is longer than the 40-unit field the objects start in.
        if (i == 7) c->SetBox({60.0f, 1.0f});  // larger than the grid handles per cell
        auto* body = o->AddComponent<Rigidbody>();
        // The upward 3.0 is there to be ignored: the final check expects y to be 0 still.
        body->SetVelocity({r.Range(-5.0f, 5.0f), 3.0f, r.Range(-5.0f, 5.0f)});
        all.push_back(c);
    }
    for (int frame = 0; frame < 10; ++frame) {
        frames.Run();
        std::size_t expected = 0;
        // Starting j past i tests each of the 300 * 299 / 2 = 44850 pairs once, so the sum can be
        // compared with pairCount().
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                // Uses the transforms as they stand after the frame, so a match requires the
                // trigger pass to see positions after that frame's movement.
                const bool touch =
                    Collider::Overlap(all[i]->ComputeWorldShape(), all[j]->ComputeWorldShape());
                expected += touch;
                ASSERT_EQ(world.triggers().AreTouching(*all[i], *all[j]), touch) << i << " " << j;
            }
        // Reveals pairs stored twice or left over, which the pair-by-pair comparison cannot show.
        EXPECT_EQ(world.triggers().pairCount(), expected);
    }
    EXPECT_FLOAT_EQ(all[0]->transform().position().y, 0.0f) << "vertical motion is locked";
}

// Bounces around, splits on contact (a destroy plus two spawns), and logs what it hears.
class Splitter : public Behaviour {
public:
    // Must be set before the first contact, since OnTriggerEnter writes through it unchecked;
    // Spawn does so right after adding the component.
    std::vector<std::string>* trace = nullptr;
    // Runs from 0 to 2. Generations 0 and 1 split into two and generation 2 just logs, so one
    // starter becomes at most four objects and the run stays bounded.
    int generation = 0;
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<Rigidbody>();
        const glm::vec3 p = transform().position();
        glm::vec3 v = body->velocity();
        // Turns back only while moving outward: at x 10.2 with v.x 3 the product is positive and
        // v.x becomes -3. If x is still beyond 10 in the next step, the product is negative and
        // the velocity stays. Without that sign test it would flip each step and hang at the
        // border.
        if (std::abs(p.x) > 10 && p.x * v.x > 0) v.x = -v.x;
        if (std::abs(p.z) > 10 && p.z * v.z > 0) v.z = -v.z;
        body->SetVelocity(v);
    }
    void OnTriggerEnter(Collider& other) override {
        // Written before the generation check so that last-generation contacts are logged too. The
        // frame number makes the comparison cover timing and order, not just totals.
        trace->push_back(std::to_string(world().time().frameCount) + " " + gameObject().name() + ">" +
                         other.gameObject().name());
        if (generation >= 2) return;
        for (int i = 0; i < 2; ++i) Spawn(world(), *trace, transform().position(), generation + 1);
        world().Destroy(&gameObject());
    }
    static void Spawn(World& w, std::vector<std::string>& trace, glm::vec3 at, int generation) {
        // Draws come from the world's own generator, so their number and order shape everything
        // that follows; an added draw changes the whole run.
        Random& r = w.random();
        GameObject* o = w.CreateObject("g" + std::to_string(generation) + "-" + std::to_string(r.Range(0, 1000)));
        o->transform().SetPosition(at + glm::vec3(r.Range(-1.0f, 1.0f), 0, r.Range(-1.0f, 1.0f)));
        o->AddComponent<Collider>()->SetCircle(0.4f);
        o->AddComponent<Rigidbody>()->SetVelocity({r.Range(-6.0f, 6.0f), 0, r.Range(-6.0f, 6.0f)});
        auto* s = o->AddComponent<Splitter>();
        s->trace = &trace;
        s->generation = generation;
    }
};

std::vector<std::string> Simulate(std::uint64_t seed) {
    // Declared before the world and so destroyed after it, because splitters keep a pointer to
    // this vector.
    std::vector<std::string> trace;
    World world;
    // Has to come before the first Spawn, which already draws from the generator.
    world.random().SetSeed(seed);
    Frames frames(world, 1.0 / 60.0);
    for (int i = 0; i < 30; ++i) Splitter::Spawn(world, trace, {0, 0, 0}, 0);
    frames.Run(300);
    // Probes the suffixes 0 to 39 out of a range of about 1000, so this is a sample of final
    // positions; names that are not found add nothing.
    for (std::size_t i = 0; i < 40; ++i) {  // where things ended up
        if (GameObject* o = world.Find("g2-" + std::to_string(i))) {
            const glm::vec3 p = o->transform().position();
            trace.push_back(o->name() + "@" + std::to_string(p.x) + "," + std::to_string(p.z));
        }
    }
    trace.push_back("objects " + std::to_string(world.objectCount()));
    return trace;
}

TEST(Determinism, TheSameSeedGivesTheSameRun) {
    const auto a = Simulate(1234);
    const auto b = Simulate(1234);
    const auto c = Simulate(99);
    // Without contacts there would be no g2 objects, and the trace would hold one entry, the
    // object count.
    EXPECT_GT(a.size(), 30u) << "the run did split things";
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace engine
