#include "ping/PingCanvasManager.h"

#include <cmath>
#include <string>

#include "SingleInstance.h"

engine::Ref<PingCanvasManager> PingCanvasManager::instance;

namespace {

constexpr float kDisabledLabelAlpha = 0.5f;

}  // namespace

void PingCanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    CloseAlertDialog();
    CloseLoadingImg();
}

void PingCanvasManager::DisableCreateServer() {
    engine::Button* button = btnCreateServer.get();
    if (!button) return;
    button->interactable = false;  // its face takes the disabled colour
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>())
        label->color.a = kDisabledLabelAlpha;
}

void PingCanvasManager::ShowRoundTrip(double seconds) {
    engine::Text* text = txtRoundTrip.get();
    if (!text) return;
    const long milliseconds = std::lround(seconds * 1000.0);
    text->text = milliseconds < 1 ? "Last pong: under 1 ms round trip"
                                  : "Last pong: " + std::to_string(milliseconds) + " ms round trip";
}
