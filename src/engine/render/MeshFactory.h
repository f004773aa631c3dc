#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

// Meshes generated in code, all centred on the origin with unit size unless stated, so a
// transform's scale gives the final size. Normals point outwards; uv spans 0..1 per face.
// Equal requests return the same mesh while any holder keeps it (so every plain box of the
// scene is one instanced draw); meshes are immutable once made. Rounded boxes, cylinders and
// spheres of more than a few sides carry a lighter version (Mesh::Lod) for when they are
// drawn small. Main thread only.
class MeshFactory {
public:
    // Cube with side 1.
    static std::shared_ptr<Mesh> Box();
    // Cube with side 1 whose edges and corners are rounded with radius `bevel` (0..0.5),
    // each rounding made of `segments` steps; one step is a flat chamfer (44 triangles).
    static std::shared_ptr<Mesh> BevelledBox(float bevel = 0.08f, int segments = 2);
    // Upright cylinder, diameter 1, height 1, with caps.
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
    // Sphere of diameter 1.
    static std::shared_ptr<Mesh> Sphere(int rings = 12, int segments = 24);
    // Flat square on the X-Z plane facing +Y, side 1, split into `divisions` squares a side
    // (finer grids light better under a spot of fog or vertex effects).
    static std::shared_ptr<Mesh> Plane(int divisions = 1);
    // Square on the X-Y plane facing +Z, side 1 (billboards, labels).
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
