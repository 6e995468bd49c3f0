/*
 * Keeps one table of 32 layer names for the whole process, built on first use, and answers lookups
 * from it in both directions. GetMask and Define both go through NameToLayer, which returns the
 * first match, so a name must sit on one layer at a time. Define upholds that by clearing the old
 * holder before it writes.
 */
#include "physics/LayerMask.h"

#include <array>
#include <utility>

#include "log/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> MakeBuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[LayerMask::kDefaultLayer] = "Default";
    names[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = MakeBuiltInNames();
    return names;
}

bool IsBuiltIn(int layer) {
    return layer == LayerMask::kDefaultLayer || layer == LayerMask::kIgnoreRaycastLayer;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them (layer 1 at the start).
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[layer] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // {"Default", "Ignore Raycast"} gives 1 | 4 = 5. The shift is unsigned so that layer 31
        // can set the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("cannot name layer " + std::to_string(layer) + " \"" + name +
                   "\": layers run from 0 to 31");
        return;
    }
    if (name.empty()) {
        Log::Error("cannot give layer " + std::to_string(layer) + " an empty name");
        return;
    }
    const int holder = NameToLayer(name);
    if (holder == layer) return;
    // Refuses both renaming layer 0 or 2 and moving their names away: "Default" given to layer 5
    // would leave layer 0 nameless.
    if (IsBuiltIn(layer) || (holder >= 0 && IsBuiltIn(holder))) {
        Log::Error("cannot name layer " + std::to_string(layer) + " \"" + name +
                   "\": layers 0 and 2 keep their built-in names");
        return;
    }
    auto& names = Names();
    if (holder >= 0) names[holder].clear();
    names[layer] = std::move(name);
}

}  // namespace engine
