#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/render/MeshFactory.h"

using engine::Mesh;
using engine::MeshFactory;

namespace {

struct MeshCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    bool closedConvex;  // every face points away from the centre
    glm::vec3 extent;   // expected half-size of the bounds
};

const MeshCase kMeshes[] = {
    {"Box", [] { return MeshFactory::Box(); }, true, {0.5f, 0.5f, 0.5f}},
    {"BevelledBox", [] { return MeshFactory::BevelledBox(0.1f, 3); }, true, {0.5f, 0.5f, 0.5f}},
    {"ChamferedBox", [] { return MeshFactory::BevelledBox(0.1f, 1); }, true, {0.5f, 0.5f, 0.5f}},
    {"Cylinder", [] { return MeshFactory::Cylinder(16); }, true, {0.5f, 0.5f, 0.5f}},
    {"Sphere", [] { return MeshFactory::Sphere(8, 16); }, true, {0.5f, 0.5f, 0.5f}},
    {"Plane", [] { return MeshFactory::Plane(4); }, false, {0.5f, 0.0f, 0.5f}},
    {"Quad", [] { return MeshFactory::Quad(); }, false, {0.5f, 0.5f, 0.0f}},
};

}  // namespace

TEST(MeshFactory, EveryMeshIsWellFormedAndFacesOutwards) {
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        ASSERT_FALSE(idx.empty());
        ASSERT_EQ(idx.size() % 3, 0u);
        for (std::uint32_t i : idx) ASSERT_LT(i, v.size());
        for (const auto& vert : v) EXPECT_NEAR(glm::length(vert.normal), 1.0f, 1e-4f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->BoundsMax()[axis], c.extent[axis], 1e-5f);
            EXPECT_NEAR(mesh->BoundsMin()[axis], -c.extent[axis], 1e-5f);
        }
        for (size_t t = 0; t < idx.size(); t += 3) {
            const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
            const glm::vec3 n = glm::cross(b - a, d - a);
            // No triangle without area: it draws nothing but still costs the driver its setup.
            ASSERT_GT(glm::length(n), 1e-8f) << "triangle " << t / 3;
            // The winding agrees with the stored normals...
            const glm::vec3 stored = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
            EXPECT_GT(glm::dot(n, stored), 0.0f) << "triangle " << t / 3;
            // ...and on closed shapes points away from the centre.
            if (c.closedConvex) {
                EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f), 0.0f) << "triangle " << t / 3;
            }
        }
        // Flat sheets are drawn after the solid meshes; a solid one taken for flat would be too.
        EXPECT_EQ(mesh->IsFlat(), c.extent.x == 0.0f || c.extent.y == 0.0f || c.extent.z == 0.0f);
    }
}

TEST(MeshFactory, BevelledBoxRoundsCornersButKeepsFlatFaces) {
    const auto mesh = MeshFactory::BevelledBox(0.1f, 2);
    float farthest = 0.0f;
    int onFace = 0;
    for (const auto& v : mesh->Vertices()) {
        farthest = std::max(farthest, glm::length(v.position));
        if (std::abs(v.position.y - 0.5f) < 1e-6f) {
            ++onFace;
            EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
        }
    }
    // A sharp cube's corner lies at sqrt(3)/2 from the centre; the rounded one well inside.
    EXPECT_LT(farthest, 0.866f - 0.05f);
    EXPECT_GE(onFace, 4);
    // One segment is a flat chamfer: 6 faces, 12 edges, 8 corners.
    EXPECT_EQ(MeshFactory::BevelledBox(0.1f, 1)->Indices().size() / 3, 6u * 2 + 12 * 2 + 8);
    EXPECT_EQ(MeshFactory::BevelledBox(0.1f, 1)->Vertices().size(), 24u);  // chamfers share the faces' corners
    // Bevel 0 is the plain box: 6 faces of 4 corners.
    EXPECT_EQ(MeshFactory::BevelledBox(0.0f, 3)->Vertices().size(), 24u);
}

TEST(MeshFactory, EqualRequestsShareOneMeshAndIdsAreNeverReused) {
    const auto a = MeshFactory::Box(), b = MeshFactory::Box();
    EXPECT_EQ(a, b);  // one GPU copy, one instanced draw
    EXPECT_EQ(MeshFactory::BevelledBox(0.0f, 3), a);  // no bevel is the plain box
    EXPECT_EQ(MeshFactory::BevelledBox(0.1f, 2), MeshFactory::BevelledBox(0.1f, 2));
    EXPECT_NE(MeshFactory::BevelledBox(0.1f, 2), MeshFactory::BevelledBox(0.1f, 1));
    EXPECT_NE(MeshFactory::BevelledBox(0.1f, 2), MeshFactory::BevelledBox(0.12f, 2));
    EXPECT_NE(MeshFactory::Sphere(6, 10), MeshFactory::Sphere(10, 6));
    EXPECT_NE(Mesh("a", {}, {}).Id(), Mesh("b", {}, {}).Id());

    // Once nothing holds a mesh it is gone; the next request makes a new one with a new id,
    // and the old id is queued for the renderers to free their copies.
    std::vector<std::uint32_t> released;
    Mesh::TakeReleasedIds(released);
    std::uint32_t oldId = 0;
    {
        const auto cylinder = MeshFactory::Cylinder(7);
        oldId = cylinder->Id();
    }
    released.clear();
    Mesh::TakeReleasedIds(released);
    EXPECT_NE(std::find(released.begin(), released.end(), oldId), released.end());
    EXPECT_NE(MeshFactory::Cylinder(7)->Id(), oldId);
}

// Rounded and round meshes carry a lighter version of the same size (drawn when they are
// small on screen); the lightest kinds carry none, so nothing is swapped for an equal mesh.
TEST(MeshFactory, DetailedMeshesCarryALighterVersionOfTheSameSize) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        bool lighter;
    };
    const Case cases[] = {
        {"rounded box", MeshFactory::BevelledBox(0.12f, 2), true},
        {"cylinder of 24", MeshFactory::Cylinder(24), true},
        {"cylinder of 12", MeshFactory::Cylinder(12), true},
        {"sphere 8x12", MeshFactory::Sphere(8, 12), true},
        {"sphere 6x10", MeshFactory::Sphere(6, 10), true},
        {"sphere 12x24", MeshFactory::Sphere(12, 24), true},
        {"plain box", MeshFactory::Box(), false},
        {"chamfered box", MeshFactory::BevelledBox(0.12f, 1), false},
        {"cylinder of 8", MeshFactory::Cylinder(8), false},
        {"sphere 3x6", MeshFactory::Sphere(3, 6), false},
        {"sphere 5x6", MeshFactory::Sphere(5, 6), false},  // its "lighter" one would not be
        {"plane", MeshFactory::Plane(4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Mesh>& lod = c.mesh->Lod();
        ASSERT_EQ(lod != nullptr, c.lighter);
        if (!lod) continue;
        EXPECT_LT(lod->Indices().size(), c.mesh->Indices().size());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lod->BoundsMax()[axis], c.mesh->BoundsMax()[axis], 0.03f) << "axis " << axis;
            EXPECT_NEAR(lod->BoundsMin()[axis], c.mesh->BoundsMin()[axis], 0.03f) << "axis " << axis;
        }
        // A rounded box's shadow stays the plain box's.
        if (c.mesh->ShadowProxy()) {
            EXPECT_EQ(lod->ShadowProxy(), c.mesh->ShadowProxy());
        }
    }
}
