/*
 * Builds the built-in shapes as indexed triangle lists. Flat faces come from AddQuad; round shapes
 * stack rows of vertices around the y axis from bottom to top, which JoinRows then connects, and
 * the cylinder closes its ends with AddDisc. The helpers append to the mesh they are given and
 * compute indices from its current vertex count or a given first row, so parts can be combined in
 * one mesh. MakeMesh and MakeLowDetailMesh pick the builder and its level of detail.
 */
#include "render/MeshData.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// `right` and `up` are half extents, so a vector of length 0.5 gives an edge of length 1. They
// also set the winding: the callers choose them so that cross(right, up) points against `normal`,
// and a new face has to do the same to be wound like the others.
void AddQuad(MeshData& mesh, glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - right - up, normal, {0, 0}});
    mesh.vertices.push_back({centre + right - up, normal, {1, 0}});
    mesh.vertices.push_back({centre + right + up, normal, {1, 1}});
    mesh.vertices.push_back({centre - right + up, normal, {0, 1}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rows of vertices around the y axis, joined into a band of triangles.
void JoinRows(MeshData& mesh, std::uint32_t firstRow, int rows, int segments) {
    // Each row has one vertex more than it has segments: the last repeats the first one's position
    // but has u = 1 instead of 0, so a texture does not run backwards across the seam.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column < segments; ++column) {
            const std::uint32_t a = firstRow + static_cast<std::uint32_t>(row) * columns +
                                    static_cast<std::uint32_t>(column);
            // b lies directly above a in the next row. With 20 segments and firstRow 0, row 1,
            // column 2 gives a = 23 and b = 44, hence the triangles 23, 44, 24 and 24, 44, 45.
            // Rows have to be added bottom to top, or the winding flips.
            const std::uint32_t b = a + columns;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// Angle 0 points along +z and a quarter turn along +x.
glm::vec3 AroundY(float angle) {
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

// A ring of a sphere-like surface at `latitude` (-pi/2 bottom .. pi/2 top).
void AddSphereRow(MeshData& mesh, int segments, float radius, float latitude, float yOffset,
                  float v) {
    for (int column = 0; column <= segments; ++column) {
        const float angle = glm::two_pi<float>() * static_cast<float>(column) / segments;
        // The normal has unit length because cos² + sin² = 1. yOffset moves only the position, so
        // a capsule's caps keep the normals of a full sphere.
        const glm::vec3 normal =
            AroundY(angle) * std::cos(latitude) + glm::vec3(0.0f, std::sin(latitude), 0.0f);
        mesh.vertices.push_back({normal * radius + glm::vec3(0.0f, yOffset, 0.0f),
                                 normal,
                                 {static_cast<float>(column) / segments, v}});
    }
}

void AddDisc(MeshData& mesh, int segments, float radius, float y, float facing) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal(0.0f, facing, 0.0f);
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int column = 0; column <= segments; ++column) {
        const float angle = glm::two_pi<float>() * static_cast<float>(column) / segments;
        const glm::vec3 rim = AroundY(angle);
        mesh.vertices.push_back({rim * radius + glm::vec3(0.0f, y, 0.0f),
                                 normal,
                                 {0.5f + rim.x * 0.5f, 0.5f + rim.z * 0.5f}});
    }
    for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(segments); ++column) {
        // The last triangle ends at centre + 1 + segments, the repeated rim vertex, so no index
        // has to wrap around.
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + column, centre + 2 + column});
    }
}

}  // namespace

MeshData MakeBox() {
    MeshData mesh;
    const float h = 0.5f;
    AddQuad(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    AddQuad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    AddQuad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    AddQuad(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    AddQuad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    AddQuad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    return mesh;
}

// rings + 1 rows run from pole to pole; the defaults give 13 rows of 21 vertices, 273 in all. Both
// counts are divisors and must be positive. The pole rows shrink to a point, so one triangle of
// each cell touching a pole has practically no area.
MeshData MakeSphere(int segments, int rings) {
    MeshData mesh;
    for (int row = 0; row <= rings; ++row) {
        const float v = static_cast<float>(row) / rings;
        AddSphereRow(mesh, segments, 0.5f, -glm::half_pi<float>() + glm::pi<float>() * v, 0.0f, v);
    }
    JoinRows(mesh, 0, rings + 1, segments);
    return mesh;
}

MeshData MakeCapsule(int segments, int ringsPerCap) {
    MeshData mesh;
    const float radius = 0.5f;
    const float halfStraight = 0.5f;  // total height 2: two caps of 0.5 and a straight part of 1
    int rows = 0;
    // The lower cap runs from the pole up to its equator at y = -0.5, with v from 0 to 0.25.
    for (int row = 0; row <= ringsPerCap; ++row, ++rows) {
        const float t = static_cast<float>(row) / ringsPerCap;
        AddSphereRow(mesh, segments, radius, -glm::half_pi<float>() * (1.0f - t), -halfStraight,
                     t * 0.25f);
    }
    // The upper cap starts with an equator row of its own at y = 0.5. JoinRows links it to the
    // lower equator, and that single band is the straight part, with v from 0.25 to 0.75.
    for (int row = 0; row <= ringsPerCap; ++row, ++rows) {
        const float t = static_cast<float>(row) / ringsPerCap;
        AddSphereRow(mesh, segments, radius, glm::half_pi<float>() * t, halfStraight,
                     0.75f + t * 0.25f);
    }
    JoinRows(mesh, 0, rows, segments);
    return mesh;
}

MeshData MakeCylinder(int segments) {
    MeshData mesh;
    const float radius = 0.5f;
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? -1.0f : 1.0f;
        for (int column = 0; column <= segments; ++column) {
            const float angle = glm::two_pi<float>() * static_cast<float>(column) / segments;
            const glm::vec3 normal = AroundY(angle);
            mesh.vertices.push_back(
                {normal * radius + glm::vec3(0.0f, y, 0.0f),
                 normal,
                 {static_cast<float>(column) / segments, static_cast<float>(row)}});
        }
    }
    JoinRows(mesh, 0, 2, segments);
    // The discs bring their own rim vertices, since sharing those of the side would give the edge
    // one normal for two directions.
    AddDisc(mesh, segments, radius, 1.0f, 1.0f);
    AddDisc(mesh, segments, radius, -1.0f, -1.0f);
    return mesh;
}

MeshData MakePlane() {
    MeshData mesh;
    AddQuad(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    AddQuad(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return mesh;
}

MeshData MakeMesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return MakeBox();
        case MeshShape::Sphere:
            return MakeSphere();
        case MeshShape::Capsule:
            return MakeCapsule();
        case MeshShape::Cylinder:
            return MakeCylinder();
        case MeshShape::Plane:
            return MakePlane();
        case MeshShape::Quad:
            return MakeQuad();
    }
    // Reached only by a value that is no named enumerator. Without a default label, compilers can
    // warn when a new shape has no case.
    return MakeBox();
}

MeshData MakeLowDetailMesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::Sphere:
            // 6 rings of 12 segments make 144 triangles instead of 480.
            return MakeSphere(12, 6);
        case MeshShape::Capsule:
            return MakeCapsule(12, 3);
        case MeshShape::Cylinder:
            return MakeCylinder(12);
        // The flat-sided shapes have no segments to reduce.
        default:
            return MakeMesh(shape);
    }
}

}  // namespace engine
