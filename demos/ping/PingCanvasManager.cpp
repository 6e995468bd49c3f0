#include "ping/PingCanvasManager.h"

#include "Application.h"
#include "SingleInstance.h"
#include "Time.h"
#include "input/Input.h"

engine::Ref<PingCanvasManager> PingCanvasManager::instance;

namespace {

constexpr float kBackKeyPause = 1.0f;  // seconds the back key waits before it acts again

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void PingCanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    CloseAlertDialog();
    CloseLoadingImg();
}

void PingCanvasManager::Update() {
    delay += engine::Time::deltaTime();
    if (!engine::Input::GetKey("escape") || delay <= kBackKeyPause) return;
    if (currentMenu >= 0 && currentMenu <= 3) engine::Application::Quit();
    if (currentMenu == 1 || currentMenu == 2) delay = 0.0f;
}

void PingCanvasManager::ShowAlertDialog(const std::string& text) {
    if (engine::Text* message = alertDialogText.get()) message->text = text;
    SetShown(alertgameDialog, true);
}

void PingCanvasManager::CloseAlertDialog() {
    SetShown(alertgameDialog, false);
}
void PingCanvasManager::ShowLoadingImg() {
    SetShown(loadingImg, true);
}
void PingCanvasManager::CloseLoadingImg() {
    SetShown(loadingImg, false);
}

void PingCanvasManager::SetStatusText(const std::string& text) {
    if (engine::Text* status = txtSearchServerStatus.get()) status->text = text;
}
