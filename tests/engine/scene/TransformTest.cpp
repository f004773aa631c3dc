/*
 * Checks transform arithmetic through parents, reparenting, Euler conversion and sibling order
 * against values worked out by hand. The cases build small hierarchies in a fresh World and
 * compare with a tolerance, since rotations leave rounding errors. Several read a pose, change an
 * ancestor or parent and read again, so a stale cached matrix would show up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/World.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseFollowsParentsAndTheCacheSeesChanges) {
    World world;
    Transform& root = world.CreateObject("root")->transform();
    Transform& child = world.CreateObject("child", &root)->transform();
    child.SetLocalPosition({0, 0, 1});
    root.SetLocalEulerAngles({0, 90, 0});
    root.SetLocalScale(glm::vec3(2.0f));
    root.SetLocalPosition({10, 0, 0});
    // Scale, then turn, then move: (0,0,1) doubles to (0,0,2), the yaw makes it (2,0,0), and
    // adding 10 gives 12.
    ExpectNear(child.position(), {12, 0, 0});  // forward of a 90° yaw is +x
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.right(), {0, 0, -1});
    root.SetLocalPosition({0, 0, 0});  // a cached child matrix must be recomputed
    ExpectNear(child.position(), {2, 0, 0});
    ExpectNear(glm::vec3(child.localToWorldMatrix()[3]), {2, 0, 0});
    child.SetPosition({0, 0, 4});
    // The yaw takes local -x to world +z, and the parent's scale of 2 halves the distance: 4
    // becomes -2 on x.
    ExpectNear(child.localPosition(), {-2, 0, 0});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    World world;
    Transform& a = world.CreateObject("a")->transform();
    Transform& b = world.CreateObject("b")->transform();
    Transform& item = world.CreateObject("item")->transform();
    a.SetLocalPosition({5, 0, 0});
    b.SetLocalPosition({0, 0, 5});
    b.SetLocalEulerAngles({0, 180, 0});
    item.SetPosition({1, 2, 3});
    item.SetParent(&a);
    ExpectNear(item.position(), {1, 2, 3});
    // World x 1 minus the parent's 5 gives -4.
    ExpectNear(item.localPosition(), {-4, 2, 3});
    // With false the local pose stays and the world pose moves: the half turn makes (-4,2,3) into
    // (4,2,-3), and adding b's z of 5 gives (4,2,2).
    item.SetParent(&b, false);
    ExpectNear(item.localPosition(), {-4, 2, 3});
    ExpectNear(item.position(), {4, 2, 2});
    item.SetParent(&item);  // refused
    EXPECT_EQ(item.parent(), &b);
    b.SetParent(&item);  // under its own child: refused
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 270, 5}, {350, 10, 0}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = Transform::EulerToQuat(e);
        const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // A quaternion and its negation are the same rotation, hence the absolute dot product.
        // Comparing angles would fail where one turn has two spellings, such as 350 and -10.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({0, 90, 0})), {0, 90, 0}, 1e-3f);
}

TEST(Transform, SiblingOrder) {
    World world;
    Transform& p = world.CreateObject("p")->transform();
    Transform& a = world.CreateObject("a", &p)->transform();
    Transform& b = world.CreateObject("b", &p)->transform();
    Transform& c = world.CreateObject("c", &p)->transform();
    // The order goes from a, b, c to c, a, b, and the next move makes it c, b, a, which leaves b
    // in the middle.
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
