#pragma once

#include <memory>
#include <string>

#include <SDL.h>

namespace engine {

// The SDL video subsystem, one window and its OpenGL 3.3 core context, for as long as it lives.
// Offscreen, SDL's "offscreen" video driver gives a real GL context with no display.
class SdlWindow {
  public:
    struct Options {
        std::string title = "LAN Arcade";
        int width = 1280;
        int height = 720;
        bool offscreen = false;
        bool fullscreen = false;
        bool vsync = true;
    };

    // Throws std::runtime_error saying what could not be made.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* get() const { return window_.get(); }
    Uint32 id() const { return SDL_GetWindowID(window_.get()); }
    // Size in pixels of what is drawn (larger than the window size on high-density displays).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void Swap() { SDL_GL_SwapWindow(window_.get()); }
    // Refresh rate of the window's display, or 60 when unknown.
    int refreshRate() const;

  private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct ContextDeleter {
        void operator()(void* context) const { SDL_GL_DeleteContext(context); }
    };

    // Keeps SDL's video subsystem up for the window's life; declared first so it goes last.
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };

    std::unique_ptr<VideoSubsystem> video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    bool fullscreen_ = false;
};

}  // namespace engine
