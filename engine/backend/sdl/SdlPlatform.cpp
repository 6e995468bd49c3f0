#include "sdl/SdlPlatform.h"

#include "Application.h"
#include "World.h"
#include "gl/PngWriter.h"
#include "gl/RenderTarget.h"
#include "gl/Renderer.h"
#include "log/Log.h"
#include "sdl/SdlAudioOutput.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlWindow.h"

namespace engine {

struct SdlPlatform::State {
    // A negative sample count means no preference: 0 samples when offscreen, 4 otherwise.
    explicit State(const SdlPlatformOptions& options)
        : window(SdlWindow::Options{options.title, options.width, options.height, options.offscreen,
                                    options.fullscreen, options.vsync}),
          target(options.width, options.height,
                 options.samples >= 0 ? options.samples : (options.offscreen ? 0 : 4)),
          audio(options.audio),
          offscreen(options.offscreen),
          mouseDragsAsTouches(options.mouseDragsAsTouches),
          startCounter(SDL_GetPerformanceCounter()),
          counterFrequency(static_cast<double>(SDL_GetPerformanceFrequency())) {
        // A rate of 0 follows the display's refresh rate, so 60 Hz gives about 0.0167 seconds per
        // frame. A negative rate leaves frameSeconds at 0, which means no pacing.
        const int rate =
            options.framesPerSecond == 0 ? window.refreshRate() : options.framesPerSecond;
        frameSeconds = rate > 0 ? 1.0 / rate : 0.0;
        audio.SetMasterVolume(options.masterVolume);
    }

    // Members are built in this order and destroyed in reverse, so the window exists before the
    // renderer and target that use GL, and outlives them.
    SdlWindow window;
    gl::Renderer renderer;
    gl::RenderTarget target;
    SdlAudioOutput audio;
    SdlInput input;
    bool offscreen;
    bool mouseDragsAsTouches;
    bool windowClosed = false;
    bool drawnOnce = false;
    bool swapPending = false;  // drawn, shown at the next wait's end
    Uint64 startCounter;
    double counterFrequency;
    double frameSeconds = 0.0;
};

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : state_(std::make_unique<State>(options)) {
    int width = 0;
    int height = 0;
    // The drawable can differ from the requested size, as on high-density displays, so the target
    // and Screen take the real one before the first frame.
    state_->window.DrawableSize(width, height);
    state_->target.Resize(width, height);
    Screen::SetSize(width, height);
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info(std::string("[INFO] Window ") + std::to_string(width) + "x" + std::to_string(height) +
              " on " + (driver != nullptr ? driver : "no video driver") + ", " +
              state_->audio.status());
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::PollEvents(World& world) {
    State& s = *state_;
    int drawableWidth = 0;
    int drawableHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    s.window.DrawableSize(drawableWidth, drawableHeight);
    s.window.WindowSize(windowWidth, windowHeight);
    SdlInput::Options inputOptions;
    // Mouse events arrive in window coordinates. A window 1280 wide with a drawable of 2560 gives
    // a scale of 2. A width of 0 falls back to 1 to avoid dividing by zero.
    inputOptions.pointerScale =
        windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth)
                        : 1.0f;
    inputOptions.screenSize = {static_cast<float>(drawableWidth),
                               static_cast<float>(drawableHeight)};
    inputOptions.mouseDragsAsTouches = s.mouseDragsAsTouches;
    s.input.SetOptions(inputOptions);

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            s.windowClosed = true;
            world.RequestQuit();
            continue;
        }
        // Window events end here and are never offered to the input.
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                s.windowClosed = true;
                world.RequestQuit();
            }
            continue;
        }
        // The shortcut is taken on the first press only, since repeats would flip the mode back
        // and forth while the key is held. The press is hidden from the world's input, but the
        // matching release still reaches it.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                ToggleFullscreen();
                continue;
            }
        }
        s.input.Handle(event, world.input());
    }
    // The frame about to run lays out its UI for the size it will be drawn at.
    s.window.DrawableSize(drawableWidth, drawableHeight);
    // A window without a drawable area keeps the last usable screen size, so the layout never sees
    // a zero.
    if (drawableWidth > 0 && drawableHeight > 0 &&
        (drawableWidth != Screen::width() || drawableHeight != Screen::height())) {
        Screen::SetSize(drawableWidth, drawableHeight);
    }
}

void SdlPlatform::Render(World& world) {
    State& s = *state_;
    // Two renders without a wait between them would otherwise draw over a frame that was never
    // shown.
    if (s.swapPending) SwapNow();
    int width = 0;
    int height = 0;
    s.window.DrawableSize(width, height);
    if (width <= 0 || height <= 0) return;  // minimised
    // The window may have been resized since PollEvents, so the size is checked again right before
    // drawing.
    if (width != s.target.width() || height != s.target.height()) {
        s.target.Resize(width, height);
        Screen::SetSize(width, height);
    }
    s.target.Bind();
    s.renderer.Render(world, width, height);
    s.target.Present(width, height);
    // The swap waits for the display; the frame loop spends that time in its wait instead.
    s.swapPending = true;
    s.drawnOnce = true;
}

bool SdlPlatform::SaveScreenshot(World& world, const std::string& path, std::string& error) {
    State& s = *state_;
    // A screenshot asked for before the first frame still shows the scene.
    if (!s.drawnOnce) Render(world);
    // Reads the target and not the window, so a frame that has already been swapped can still be
    // saved.
    return gl::WritePng(path, s.target.width(), s.target.height(), ReadFramePixels(), error);
}

AudioOutput& SdlPlatform::Audio() {
    return state_->audio;
}

double SdlPlatform::Now() {
    // The counters are subtracted as integers before the conversion, which keeps the precision a
    // large absolute count would lose as a double.
    return static_cast<double>(SDL_GetPerformanceCounter() - state_->startCounter) /
           state_->counterFrequency;
}

void SdlPlatform::SwapNow() {
    state_->swapPending = false;
    state_->window.Swap();
}

void SdlPlatform::WaitForNextFrame(double frameStartSeconds, FrameWait& wait) {
    // A frame started at 2.0 seconds with 60 frames per second is due at about 2.0167. Without
    // pacing, due equals the start.
    const double due = frameStartSeconds + state_->frameSeconds;
    if (state_->swapPending) {
        // With vsync the swap blocks until the display's refresh: wait for it here, handling
        // what arrives, and swap shortly before it so that the swap itself blocks little.
        if (state_->frameSeconds > 0.0) wait.Until(due - kSwapMarginSeconds);
        wait.Suspend();
        SwapNow();
    }
    // Waits out what the swap left over, or the whole time if nothing was drawn, as with a
    // minimised window.
    wait.Until(due);
}

bool SdlPlatform::headless() const {
    return false;
}

void SdlPlatform::SetMasterVolume(float volume) {
    state_->audio.SetMasterVolume(volume);
}
float SdlPlatform::masterVolume() const {
    return state_->audio.masterVolume();
}
void SdlPlatform::ToggleFullscreen() {
    SetFullscreen(!state_->window.fullscreen());
}
void SdlPlatform::SetFullscreen(bool fullscreen) {
    if (!state_->offscreen) state_->window.SetFullscreen(fullscreen);
}
bool SdlPlatform::windowClosed() const {
    return state_->windowClosed;
}
const gl::FrameStats& SdlPlatform::lastFrameStats() const {
    return state_->renderer.lastFrame();
}
void SdlPlatform::FinishFrame() {
    glFinish();
}
std::vector<std::uint8_t> SdlPlatform::ReadFramePixels() const {
    return state_->target.ReadPixels();
}
int SdlPlatform::frameWidth() const {
    return state_->target.width();
}
int SdlPlatform::frameHeight() const {
    return state_->target.height();
}

std::unique_ptr<Platform> CreateSdlPlatform(const SdlPlatformOptions& options) {
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace engine
