#pragma once
// What the games see of the running program: quit (the active world's request, see
// World::Current), platform, screen orientation and size (the platform's, one per process).
#include <functional>
#include <string>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
  public:
    /// Asks the program to quit at the end of the frame. Inside a game this leaves the game.
    static void Quit();
    /// Whether the active world was asked to quit and the request was not cleared yet.
    static bool quitRequested();
    /// Forgets the active world's request (the main loop does, once it has acted on it).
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
