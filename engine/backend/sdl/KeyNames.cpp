/*
 * Maps an SDL key code to the engine's name for it, first through a short list of exceptions and
 * otherwise by lower-casing SDL's own name.
 */
#include "sdl/KeyNames.h"

#include <cctype>

namespace engine {

std::string KeyName(SDL_Keycode key) {
    // Where SDL's names differ from the engine's.
    switch (key) {
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_LCTRL:
            return "left ctrl";
        case SDLK_RCTRL:
            return "right ctrl";
        case SDLK_LGUI:
            return "left cmd";
        case SDLK_RGUI:
            return "right cmd";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_AC_BACK:
            return "escape";  // the back key of phones
        default:
            break;
    }
    std::string name = SDL_GetKeyName(key);
    // tolower is undefined for negative values, which a plain char can hold for the non-ASCII
    // bytes of SDL's UTF-8 names.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace engine
