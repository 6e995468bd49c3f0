#pragma once

#include <string>

#include <SDL.h>

namespace engine {

// The engine's lower-case name of a key: "a", "space", "escape", "left", "return",
// "left shift", "f11". Empty for keys without a name.
std::string KeyName(SDL_Keycode key);

}  // namespace engine
