#pragma once
// What the launcher's help and credits panels say.

namespace lanarcade::LauncherTexts {

inline constexpr const char* kHelpTitle = "Playing on a local network";
inline constexpr const char* kHelpBody =
    "One device hosts a game and the others join it. All of them must be on the same Wi-Fi "
    "network, or on the hotspot of one of them.\n\n"
    "Hosting: open the game on one device and create the server there (Host server in the ping "
    "demo, the create button in a game's lobby). The cube demo hosts by itself when it finds "
    "no game.\n\n"
    "Joining: open the same game on the other devices. They find the host within a few "
    "seconds.\n\n"
    "The server is not found? Check that every device is on the same network. Guest and "
    "public Wi-Fi often keep devices from seeing each other: use a home network or a phone's "
    "hotspot. Or type the host's address (such as 192.168.1.20) into Settings, Join by "
    "address.\n\n"
    "Arrows or Tab move between buttons, Return or Space presses, Esc goes back; a gamepad's "
    "d-pad, A and Back do the same.";

inline constexpr const char* kCreditsTitle = "Credits";
inline constexpr const char* kCreditsBody =
    "LAN Arcade is built with these libraries and fonts, each under its own licence:\n\n"
    "• SDL2 (zlib licence): window, input, gamepads and sound\n"
    "• libepoxy (MIT licence): OpenGL loading\n"
    "• GLM (MIT licence): vector and matrix maths\n"
    "• Bullet Physics (zlib licence): 3D physics\n"
    "• Box2D (MIT licence): 2D physics\n"
    "• stb_truetype and stb_image_write (public domain or MIT): text and screenshots\n"
    "• DejaVu fonts (Bitstream Vera licence): the lettering\n"
    "• GoogleTest (BSD 3-clause) and Google Benchmark (Apache 2.0): tests and benchmarks";

}  // namespace lanarcade::LauncherTexts
