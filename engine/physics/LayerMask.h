#pragma once
// Layers by name over GameObject::layer (0..31). Layer 0 "Default" and layer 2 "Ignore Raycast"
// exist from the start; scenes name the others. A mask is a bit set of layers (bit n: layer n).
// Shared by 3D and 2D physics; it holds no physics itself. Main thread only.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer.
    static constexpr int kAllLayers = ~0;
    /// Every layer but "Ignore Raycast": what casts and pointer picking look at by default.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    /// The layer with that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty when it has none or is outside 0..31.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; a name no layer has adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer (a name held by another layer moves here); the two built-in names stay.
    static void Define(int layer, std::string name);
};

}  // namespace engine
