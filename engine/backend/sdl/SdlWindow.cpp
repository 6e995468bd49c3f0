#include "sdl/SdlWindow.h"

#include <stdexcept>

namespace engine {
namespace {

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlWindow::VideoSubsystem::VideoSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        // Controllers are optional; try the video alone before giving up.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw SdlFailure("cannot start SDL video (driver " +
                             std::string(SDL_GetHint(SDL_HINT_VIDEODRIVER)
                                             ? SDL_GetHint(SDL_HINT_VIDEODRIVER)
                                             : "default") +
                             ")");
        }
    }
}

SdlWindow::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

SdlWindow::SdlWindow(const Options& options) : fullscreen_(options.fullscreen) {
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment's choice
    }
    // Pointer motion must not be turned into fake touches and the other way round; the input
    // translation decides that itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The program catches SIGINT and SIGTERM itself (QuitSignals); SDL's own handlers would
    // only turn them into a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    video_ = std::make_unique<VideoSubsystem>();
    // Without a display SDL may pick its offscreen driver by itself; a window nobody can see
    // would look like a program that hangs, so say so instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && driver && std::string(driver) == "offscreen") {
        throw std::runtime_error("there is no display to open a window on");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn into our own framebuffer

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    if (!window_) {
        throw SdlFailure("cannot open a " + std::to_string(options.width) + "x" +
                         std::to_string(options.height) + " window");
    }
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw SdlFailure("cannot create an OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0) {
        throw SdlFailure("cannot make the OpenGL context current");
    }
    // Adaptive vsync where the driver has it, else plain vsync; a failure only costs pacing.
    if (options.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    if (!options.offscreen) SDL_SetWindowMinimumSize(window_.get(), 480, 320);
}

SdlWindow::~SdlWindow() {
    context_.reset();
    window_.reset();
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_.get(), &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_.get(), &width, &height);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    // Desktop fullscreen: no mode change, so switching is quick and the desktop stays as it was.
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

}  // namespace engine
