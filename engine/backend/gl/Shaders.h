#pragma once

namespace engine::gl::shaders {

// Lit or flat meshes, one instance per renderer: model matrix and colour come per instance.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Coloured, textured quads for sprites, lines, 3D text, particles and the UI; `shape` picks how
// a fragment is coloured (see QuadVertex).
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::gl::shaders
