// The built-in shapes: well-formed triangles, unit normals and the documented sizes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "render/MeshData.h"

namespace engine {
namespace {

// Checks the vertex data of the built-in shapes without any GPU. A ShapeCase pairs a shape with
// the bounding box it has to fill, and the parameterised test runs once per case, building both
// the full and the low detail mesh. Both go through ExpectWellFormed with the same expected box,
// so reducing detail may drop triangles but may not shrink the shape.
struct ShapeCase {
    MeshShape shape;
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
};

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

void ExpectWellFormed(const MeshData& mesh, const ShapeCase& c, const char* detail) {
    ASSERT_FALSE(mesh.indices.empty()) << c.name << " " << detail;
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    // Fatal on purpose: an index equal to the vertex count already points past the end.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    // Inverted start values, so the first vertex replaces both bounds.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        // Normals point away from the centre (a disc's centre has no direction).
        if (glm::length(v.position) > 1e-4f) {
            // Zero has to pass: a Plane corner (0.5, 0, 0.5) with a vertical normal gives a dot
            // product of exactly 0.
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << c.name << " " << detail;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], c.min[axis], 1e-4f) << c.name << " " << detail << " axis " << axis;
        EXPECT_NEAR(high[axis], c.max[axis], 1e-4f) << c.name << " " << detail << " axis " << axis;
    }
}

TEST_P(MeshShapeTest, IsWellFormedWithItsDocumentedSizeInBothDetails) {
    const ShapeCase& c = GetParam();
    const MeshData full = MakeMesh(c.shape);
    const MeshData reduced = MakeLowDetailMesh(c.shape);
    ExpectWellFormed(full, c, "full detail");
    ExpectWellFormed(reduced, c, "low detail");
    // Equality is allowed, since a shape may have nothing to simplify.
    EXPECT_LE(reduced.indices.size(), full.indices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(ShapeCase{MeshShape::Box, "Box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{MeshShape::Sphere, "Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{MeshShape::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{
                          MeshShape::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{MeshShape::Plane, "Plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      ShapeCase{MeshShape::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
