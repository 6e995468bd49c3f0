/*
 * Creates an object in the world, places it relative to its parent and gives it a MeshRenderer.
 */
#include "render/ShapeObject.h"

#include "GameObject.h"
#include "World.h"
#include "render/MeshRenderer.h"

namespace engine {

GameObject& CreateShapeObject(World& world, std::string name, MeshShape shape, Color colour,
                              const Vec3& localPosition, const Vec3& localScale,
                              Transform* parent) {
    GameObject& object = world.CreateObject(std::move(name), parent);
    object.transform().localPosition = localPosition;
    object.transform().localScale = localScale;
    // The null picture leaves the plain colour, and true makes the surface react to light.
    object.AddComponent<MeshRenderer>(shape, Material{colour, nullptr, true});
    return object;
}

}  // namespace engine
