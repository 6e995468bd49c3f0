/*
 * Forwards quit requests to the current world and keeps orientation and screen size as values
 * shared by the whole process.
 */
#include "Application.h"

#include "World.h"

namespace engine {
namespace {
ScreenOrientation gOrientation = ScreenOrientation::LandscapeLeft;
int gWidth = 1280;
int gHeight = 720;
}  // namespace

void Application::Quit() {
    World::Current().RequestQuit();
}
bool Application::quitRequested() {
    return World::Current().quitRequested();
}
void Application::ClearQuitRequest() {
    World::Current().ClearQuitRequest();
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
    // Zero or negative sizes become 1, so SetSize(0, 720) stores 1 by 720 and an aspect ratio
    // never divides by zero.
    gWidth = width > 0 ? width : 1;
    gHeight = height > 0 ? height : 1;
}

}  // namespace engine
