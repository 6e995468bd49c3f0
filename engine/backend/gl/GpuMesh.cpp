/*
 * Uploads a mesh once into static buffers and draws many copies of it in one call. The vertex
 * array records the layout: locations 0 to 2 read the mesh's own vertices, 3 to 7 read the
 * instance buffer. That buffer belongs to the caller, who must keep it alive and fill it before
 * DrawInstances.
 */
#include "gl/GpuMesh.h"

#include <cstddef>

namespace engine::gl {
namespace {

void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

constexpr GLuint kModelLocation = 3;  // four columns: 3..6
constexpr GLuint kColorLocation = 7;

// Needs the mesh's vertex array and the instance buffer bound, since glVertexAttribPointer records
// whichever array buffer is current. With 80-byte instances, first = 10 puts the matrix columns at
// 800, 816, 832 and 848 and the colour at 864.
void PointInstanceAttributes(std::size_t firstInstance) {
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            kModelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, color)));
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer)
    : vertexArray_(MakeVertexArray()),
      vertexBuffer_(MakeBuffer()),
      indexBuffer_(MakeBuffer()),
      indexCount_(static_cast<GLsizei>(data.indices.size())),
      instanceBuffer_(instanceBuffer) {
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint location = kModelLocation; location <= kColorLocation; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    PointInstanceAttributes(0);

    // The index buffer binding is part of the vertex array, so it must be made before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GpuMesh::DrawInstances(int first, int count) const {
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GL 3.3 has no base instance, so the instance attributes are pointed at the group.
    PointInstanceAttributes(static_cast<std::size_t>(first));
    // The null pointer is a byte offset of 0 into the bound index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace engine::gl
