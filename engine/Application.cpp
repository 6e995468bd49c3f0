#include "Application.h"

namespace engine {
namespace {
bool gQuitRequested = false;
ScreenOrientation gOrientation = ScreenOrientation::LandscapeLeft;
int gWidth = 1280;
int gHeight = 720;
}  // namespace

void Application::Quit() {
    gQuitRequested = true;
}
bool Application::quitRequested() {
    return gQuitRequested;
}
void Application::ClearQuitRequest() {
    gQuitRequested = false;
}
std::string Application::platform() {
    return "Linux";
}
ScreenOrientation Application::orientation() {
    return gOrientation;
}
void Application::SetOrientation(ScreenOrientation orientation) {
    gOrientation = orientation;
}

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::SetSize(int width, int height) {
    gWidth = width > 0 ? width : 1;
    gHeight = height > 0 ? height : 1;
}

}  // namespace engine
