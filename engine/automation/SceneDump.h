#pragma once
// The scene tree as JSON, for scenario dumps: every object with its name, its active flags,
// its text when it has one, whether a widget is shown, and its children.
//   {"scene": "ping", "frame": 12, "objects": [{"name": "PingCanvas", "active": true,
//    "activeInHierarchy": true, "shown": true, "children": [...]}]}
#include <string>
#include <string_view>

namespace engine {

class World;

std::string SceneTreeJson(const World& world);
/// A JSON string literal; bytes that are not UTF-8 become U+FFFD, so the output always parses.
std::string JsonString(std::string_view text);

}  // namespace engine
