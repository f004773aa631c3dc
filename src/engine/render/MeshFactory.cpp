#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// One face of an axis-aligned box as a grid: `axis` is the face normal's axis, `sign` its
// direction; u and v are the other two axes picked so the winding stays counter-clockwise.
struct FaceFrame {
    glm::vec3 normal, u, v;
};

constexpr FaceFrame kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

void AddGridIndices(std::vector<std::uint32_t>& indices, std::uint32_t base, int columns, int rows) {
    const int stride = columns + 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a = base + r * stride + c;
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + stride;
            const std::uint32_t e = d + 1;
            indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    }
}

// A cube with 45° chamfers on its edges and triangles on its corners: the cheapest bevel
// (44 triangles on 24 vertices), for the hundreds of cubes of a wave. The chamfers reuse
// the faces' corner vertices, so their shading blends from one face's normal to the next
// like a rounded edge, and the vertex stage does a quarter of a flat-shaded version's work.
std::shared_ptr<Mesh> ChamferedBox(float bevel) {
    const float h = 0.5f, i = h - bevel;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const FaceFrame& f : kFaces) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                vertices.push_back({f.normal * h + f.u * (c ? i : -i) + f.v * (r ? i : -i), f.normal,
                                    {c ? 1.0f - bevel : bevel, r ? bevel : 1.0f - bevel}});
        AddGridIndices(indices, base, 1, 1);
    }
    // The face vertex at `position` on the face with normal `normal`.
    auto at = [&](const glm::vec3& normal, const glm::vec3& position) {
        for (std::uint32_t k = 0; k < vertices.size(); ++k)
            if (vertices[k].normal == normal && glm::length(vertices[k].position - position) < 1e-5f) return k;
        return std::uint32_t{0};  // unreachable: every corner exists
    };
    // Adds a polygon over existing vertices in cyclic order, wound to face `outward`.
    auto polygon = [&](const std::uint32_t* corner, int count, const glm::vec3& outward) {
        const glm::vec3 n = glm::cross(vertices[corner[1]].position - vertices[corner[0]].position,
                                       vertices[corner[2]].position - vertices[corner[0]].position);
        const bool flip = glm::dot(n, outward) < 0.0f;
        for (int k = 1; k + 1 < count; ++k) {
            if (flip)
                indices.insert(indices.end(), {corner[0], corner[k + 1], corner[k]});
            else
                indices.insert(indices.end(), {corner[0], corner[k], corner[k + 1]});
        }
    };
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const glm::vec3 along = glm::cross(axes[a], axes[b]);
            for (float sa : {-1.0f, 1.0f}) {
                for (float sb : {-1.0f, 1.0f}) {
                    const glm::vec3 na = axes[a] * sa, nb = axes[b] * sb;
                    const std::uint32_t q[4] = {at(na, na * h + nb * i - along * i), at(na, na * h + nb * i + along * i),
                                                at(nb, nb * h + na * i + along * i), at(nb, nb * h + na * i - along * i)};
                    polygon(q, 4, na + nb);
                }
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 nx(sx, 0, 0), ny(0, sy, 0), nz(0, 0, sz);
                const std::uint32_t t[3] = {at(nx, {sx * h, sy * i, sz * i}), at(ny, {sx * i, sy * h, sz * i}),
                                            at(nz, {sx * i, sy * i, sz * h})};
                polygon(t, 3, glm::vec3(sx, sy, sz));
            }
        }
    }
    auto mesh = std::make_shared<Mesh>("ChamferedBox", std::move(vertices), std::move(indices));
    mesh->SetShadowProxy(MeshFactory::Box());
    return mesh;
}

// The Build* functions take arguments the public calls have already brought into range (they
// are the cache's key as well).
std::shared_ptr<Mesh> BuildBevelledBox(float bevel, int segments) {
    const float h = 0.5f;
    if (segments == 1) return ChamferedBox(bevel);
    // Positions along one face axis: the flat middle plus `segments` steps into each rounding.
    std::vector<float> steps;
    if (segments == 0) {
        steps = {-h, h};
    } else {
        for (int i = 0; i <= segments; ++i) steps.push_back(-h + bevel * static_cast<float>(i) / segments);
        for (int i = 0; i <= segments; ++i) steps.push_back(h - bevel + bevel * static_cast<float>(i) / segments);
        // The two inner steps coincide when bevel == h; keep them: a zero-area row is harmless.
    }
    const int n = static_cast<int>(steps.size());
    const float inner = h - bevel;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const FaceFrame& f : kFaces) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const glm::vec3 onCube = f.normal * h + f.u * steps[c] + f.v * steps[r];
                MeshVertex vert;
                if (segments == 0) {
                    vert.position = onCube;
                    vert.normal = f.normal;
                } else {
                    // Pull the point of the cube's surface onto the rounded box: the nearest
                    // point of the inner box plus `bevel` along the direction towards it.
                    const glm::vec3 core = glm::clamp(onCube, glm::vec3(-inner), glm::vec3(inner));
                    glm::vec3 dir = onCube - core;
                    const float len = glm::length(dir);
                    dir = len > 1e-6f ? dir / len : f.normal;
                    vert.position = core + dir * bevel;
                    vert.normal = dir;
                }
                vert.uv = {(steps[c] + h) / (2 * h), 1.0f - (steps[r] + h) / (2 * h)};
                vertices.push_back(vert);
            }
        }
        AddGridIndices(indices, base, n - 1, n - 1);
    }
    auto mesh = std::make_shared<Mesh>(segments == 0 ? "Box" : "BevelledBox", std::move(vertices), std::move(indices));
    if (segments > 0) mesh->SetShadowProxy(MeshFactory::Box());
    return mesh;
}

std::shared_ptr<Mesh> BuildCylinder(int segments) {
    const float r = 0.5f, h = 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Side: a strip with a duplicated seam so uv wraps cleanly.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float a = t * glm::two_pi<float>();
        const glm::vec3 n(std::cos(a), 0.0f, -std::sin(a));
        vertices.push_back({n * r + glm::vec3(0, -h, 0), n, {t, 1.0f}});
        vertices.push_back({n * r + glm::vec3(0, h, 0), n, {t, 0.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, c, d, a, d, b});
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const glm::vec3 n(0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f);
        const auto centre = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / segments * glm::two_pi<float>();
            const glm::vec3 p(std::cos(a) * r, y, -std::sin(a) * r);
            vertices.push_back({p, n, {0.5f + p.x, 0.5f - p.z}});
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + i, b = a + 1;
            if (cap == 0)
                indices.insert(indices.end(), {centre, a, b});
            else
                indices.insert(indices.end(), {centre, b, a});
        }
    }
    return std::make_shared<Mesh>("Cylinder", std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> BuildSphere(int rings, int segments) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float polar = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float az = u * glm::two_pi<float>();
            const glm::vec3 n(std::sin(polar) * std::cos(az), std::cos(polar), -std::sin(polar) * std::sin(az));
            vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // The first row's a and b are both the north pole, the last row's c and d the south
            // one: their quads are single triangles, not a triangle and a line the driver would
            // still assemble and set up.
            if (r != rings - 1) indices.insert(indices.end(), {a, c, d});
            if (r != 0) indices.insert(indices.end(), {a, d, b});
        }
    }
    return std::make_shared<Mesh>("Sphere", std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> BuildPlane(int divisions) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int r = 0; r <= divisions; ++r) {
        for (int c = 0; c <= divisions; ++c) {
            const float u = static_cast<float>(c) / divisions, v = static_cast<float>(r) / divisions;
            // Rows run towards -z so that (u, v) grids wind counter-clockwise seen from +y.
            vertices.push_back({{u - 0.5f, 0.0f, 0.5f - v}, {0, 1, 0}, {u, v}});
        }
    }
    AddGridIndices(indices, 0, divisions, divisions);
    return std::make_shared<Mesh>("Plane", std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> BuildQuad() {
    std::vector<MeshVertex> vertices = {
        {{-0.5f, -0.5f, 0}, {0, 0, 1}, {0, 1}},
        {{0.5f, -0.5f, 0}, {0, 0, 1}, {1, 1}},
        {{0.5f, 0.5f, 0}, {0, 0, 1}, {1, 0}},
        {{-0.5f, 0.5f, 0}, {0, 0, 1}, {0, 0}},
    };
    return std::make_shared<Mesh>("Quad", std::move(vertices), std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
}

// Meshes already made, by what they were made from: equal requests share one mesh (one GPU
// copy, and their objects batch into one instanced draw). Weak, so a mesh no object uses any
// more is destroyed and its GPU copy freed.
using MeshKey = std::tuple<int, int, int, float>;
std::map<MeshKey, std::weak_ptr<Mesh>>& Cache() {
    static std::map<MeshKey, std::weak_ptr<Mesh>> cache;
    return cache;
}

// The fewest sides a round mesh's lighter copy keeps: an octagon a couple of dozen pixels
// across is within a pixel of a circle.
constexpr int kLodSegments = 8;

void SetLighter(Mesh& mesh, std::shared_ptr<Mesh> lighter) {
    if (lighter->Indices().size() < mesh.Indices().size()) mesh.SetLod(std::move(lighter));
}

template <typename Build>
std::shared_ptr<Mesh> Shared(const MeshKey& key, Build&& build) {
    std::weak_ptr<Mesh>& slot = Cache()[key];
    if (std::shared_ptr<Mesh> mesh = slot.lock()) return mesh;
    std::shared_ptr<Mesh> mesh = build();
    slot = mesh;
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box() { return BevelledBox(0.0f, 0); }

std::shared_ptr<Mesh> MeshFactory::BevelledBox(float bevel, int segments) {
    bevel = std::clamp(bevel, 0.0f, 0.5f);
    segments = bevel <= 0.0f ? 0 : std::max(segments, 0);
    if (segments == 0) bevel = 0.0f;
    return Shared({0, segments, 0, bevel}, [&] {
        auto mesh = BuildBevelledBox(bevel, segments);
        // Rounded edges shrink to a pixel or two when small: a flat chamfer then looks the same.
        if (segments > 1) SetLighter(*mesh, BevelledBox(bevel, 1));
        return mesh;
    });
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(int segments) {
    segments = std::max(segments, 3);
    return Shared({1, segments, 0, 0.0f}, [&] {
        auto mesh = BuildCylinder(segments);
        if (segments > kLodSegments) SetLighter(*mesh, Cylinder(std::max(kLodSegments, segments / 2)));
        return mesh;
    });
}

std::shared_ptr<Mesh> MeshFactory::Sphere(int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    return Shared({2, rings, segments, 0.0f}, [&] {
        auto mesh = BuildSphere(rings, segments);
        // An even ring count keeps the equator, and with it the sphere's full width.
        if (rings > 4 || segments > kLodSegments)
            SetLighter(*mesh, Sphere(std::max(4, (rings / 2 + 1) / 2 * 2), std::max(kLodSegments, segments / 2)));
        return mesh;
    });
}

std::shared_ptr<Mesh> MeshFactory::Plane(int divisions) {
    divisions = std::max(divisions, 1);
    return Shared({3, divisions, 0, 0.0f}, [&] { return BuildPlane(divisions); });
}

std::shared_ptr<Mesh> MeshFactory::Quad() {
    return Shared({4, 0, 0, 0.0f}, [] { return BuildQuad(); });
}

}  // namespace engine
