#pragma once
// What the games see of the running program: quit, platform, screen orientation and size.
#include <functional>
#include <string>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
  public:
    /// Asks the program to quit at the end of the frame. Inside a game this leaves the game.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();
    /// Name of the platform the program runs on.
    static std::string platform();
    static bool isMobilePlatform() { return false; }
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
};

class Screen {
  public:
    static int width();
    static int height();
    /// Set by the platform when the window or offscreen target changes size.
    static void SetSize(int width, int height);
};

}  // namespace engine
