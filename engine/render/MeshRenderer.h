#pragma once

#include "Component.h"
#include "render/Material.h"
#include "render/MeshData.h"

namespace engine {

// Draws one of the built-in shapes with the object's transform.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshShape meshShape, Material meshMaterial = {})
        : shape(meshShape), material(std::move(meshMaterial)) {}

    MeshShape shape = MeshShape::Box;
    Material material;
};

}  // namespace engine
