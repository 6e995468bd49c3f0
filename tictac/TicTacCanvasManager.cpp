#include "tictac/TicTacCanvasManager.h"

#include "Application.h"
#include "SingleInstance.h"
#include "Time.h"
#include "audio/AudioSource.h"
#include "input/Input.h"
#include "log/Log.h"

namespace TicTac {

engine::Ref<TicTacCanvasManager> TicTacCanvasManager::instance;

namespace {

constexpr float kBackKeyPause = 1.0f;  // seconds the back key waits before it acts again

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void TicTacCanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    OpenScreen(0);
    CloseAlertDialog();
    CloseLoadingImg();
}

void TicTacCanvasManager::Update() {
    delay += engine::Time::deltaTime();
    if (!engine::Input::GetKey("escape") || delay <= kBackKeyPause) return;
    if (currentMenu >= 0 && currentMenu <= 3) engine::Application::Quit();
    if (currentMenu == 1 || currentMenu == 2) delay = 0.0f;
}

void TicTacCanvasManager::OpenScreen(int screen) {
    if (screen != 0 && screen != 1) return;
    SetShown(HUDLobby, screen == 0);
    SetShown(gameCanvas, screen == 1);
    currentMenu = screen;
}

void TicTacCanvasManager::ShowAlertDialog(const std::string& text) {
    if (engine::Text* message = alertDialogText.get()) message->text = text;
    SetShown(alertgameDialog, true);
}

void TicTacCanvasManager::CloseAlertDialog() {
    SetShown(alertgameDialog, false);
}

void TicTacCanvasManager::ShowLoadingImg() {
    SetShown(loadingImg, true);
}

void TicTacCanvasManager::CloseLoadingImg() {
    SetShown(loadingImg, false);
}

void TicTacCanvasManager::PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("[TicTacCanvasManager] no AudioSource on " + gameObject().name +
                           " to play " + clip->name());
        return;
    }
    source->PlayOneShot(clip);
}

}  // namespace TicTac
