#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

// The built-in shapes, each centred on its object's origin with y up:
// Box: 1 x 1 x 1. Sphere: diameter 1. Capsule: height 2, radius 0.5, along y.
// Cylinder: height 2, radius 0.5, along y. Plane: 1 x 1 in x-z, facing +y.
// Quad: 1 x 1 in x-y, facing -z (towards a camera that looks along +z).
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

MeshData MakeMesh(MeshShape shape);
// The same shape with fewer triangles, for things that cover only a few pixels. Segment counts
// stay multiples of four so that every shape keeps its full width along x and z.
MeshData MakeLowDetailMesh(MeshShape shape);

MeshData MakeBox();
MeshData MakeSphere(int segments = 20, int rings = 12);
MeshData MakeCapsule(int segments = 20, int ringsPerCap = 6);
MeshData MakeCylinder(int segments = 20);
MeshData MakePlane();
MeshData MakeQuad();

}  // namespace engine
