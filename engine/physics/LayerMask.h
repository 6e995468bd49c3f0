#pragma once
// Names of the 32 object layers (GameObject::layer) and the bit masks that casts take, shared by
// the 2D and 3D physics. Layer 0 is "Default" and layer 2 "Ignore Raycast"; a game names its own
// layers when it builds its scene. Main thread only, like the world.
#include <array>
#include <cassert>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;

    /// The layer with that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name) {
        const auto& names = Names();
        for (int layer = 0; layer < kLayerCount; ++layer)
            if (!names[static_cast<std::size_t>(layer)].empty() &&
                names[static_cast<std::size_t>(layer)] == name)
                return layer;
        return -1;
    }

    /// The layer's name, or "" for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer) {
        if (layer < 0 || layer >= kLayerCount) return {};
        return Names()[static_cast<std::size_t>(layer)];
    }

    /// The mask with the bit of every named layer set; names no layer has add nothing.
    static int GetMask(std::initializer_list<std::string_view> names) {
        unsigned mask = 0;
        for (const std::string_view name : names)
            if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
        return static_cast<int>(mask);
    }

    /// Names a layer (an empty name clears it); the layer must be within 0..31.
    static void Define(int layer, std::string name) {
        assert(layer >= 0 && layer < kLayerCount && "LayerMask::Define: layer outside 0..31");
        if (layer < 0 || layer >= kLayerCount) return;
        Names()[static_cast<std::size_t>(layer)] = std::move(name);
    }

  private:
    static std::array<std::string, kLayerCount>& Names() {
        static std::array<std::string, kLayerCount> names = [] {
            std::array<std::string, kLayerCount> defaults{};
            defaults[0] = "Default";
            defaults[2] = "Ignore Raycast";
            return defaults;
        }();
        return names;
    }
};

}  // namespace engine
