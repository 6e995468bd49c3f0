/*
 * Holds the launcher's help and credits as constants, which BuildLauncherScene passes to the HUD
 * as titles and bodies. Being inline, they can be included from several sources and remain one
 * definition.
 */
#pragma once
// What the launcher's help and credits panels say.

namespace lanarcade::LauncherTexts {

inline constexpr const char* kHelpTitle = "Playing on a local network";
// Adjacent literals are joined with nothing between them, so each piece that continues a sentence
// ends in its own space, and a blank line needs two newlines. The text names button labels, the
// scan command and the --server option, and has to follow them when they change.
inline constexpr const char* kHelpBody =
    "One device hosts the game and the others join it. Every device must be on the same "
    "Wi-Fi network, or on the hotspot of one of them.\n\n"
    "Hosting: on one device, open the game and press its create-server button (in the ping "
    "demo it is Host server; tic-tac-toe has one in its lobby).\n\n"
    "Joining: open the same game on the other devices. They find the server by themselves.\n\n"
    "Server not found? Check that every device is on the same network. Run \"lanarcade scan\" "
    "to list the servers this device can hear. On networks that filter broadcast, start the "
    "game with --server ADDRESS, the address of the hosting device.\n\n"
    "Esc leaves a game; here it quits.";

inline constexpr const char* kCreditsTitle = "Credits";
inline constexpr const char* kCreditsBody =
    "LAN Arcade is built with these libraries:\n\n"
    "SDL2: window, input, game controllers and audio\n"
    "OpenGL, through libepoxy: rendering\n"
    "GLM: vector and matrix math\n"
    "Bullet: 3D physics\n"
    "Box2D: 2D physics\n"
    "stb_truetype and stb_image_write: text and screenshots\n"
    "DejaVu fonts: the lettering\n"
    "GoogleTest and Google Benchmark: tests and benchmarks";

}  // namespace lanarcade::LauncherTexts
