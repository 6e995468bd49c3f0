#include "HUDManager.h"

#include <algorithm>

#include "Application.h"
#include "SingleInstance.h"
#include "Time.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "ui/BackKey.h"
#include "ui/DamageFlash.h"
#include "ui/UiSystem.h"

engine::Ref<HUDManager> HUDManager::instance;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& widget, const std::string& text) {
    if (engine::Text* t = widget.get()) t->text = text;
}

}  // namespace

void HUDManager::Awake() {
    // A HUD that fails to claim the instance stops here, before it touches the audio, the back key
    // or the screens.
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    audioSource_ = GetComponent<engine::AudioSource>();
    // The scene may supply its own source with its own settings; one is added just when none is
    // found.
    if (!audioSource_) audioSource_ = &gameObject().AddComponent<engine::AudioSource>();
    backKey_ = engine::BackKeyPress();
    dropWeaponsList.clear();
    currentMenu = 0;
    OpenScreen(0);
}

void HUDManager::Update() {
    if (backKeyClosesPanels) {
        if (backKey_.Pressed() && !CloseTopmostPanel()) engine::Application::Quit();
    } else if (backKey_.Acts()) {
        engine::Application::Quit();
    }

    if (engine::Image* flash = damageImage.get()) {
        const engine::DamageFlash look{.colour = flashColour, .speed = flashSpeed};
        look.Step(*flash, damaged, engine::Time::deltaTime());
    }
    damaged = false;
}

void HUDManager::OpenScreen(int index) {
    // Rejected before anything changes, so a wrong index leaves both the panels and currentMenu as
    // they were.
    if (index != 0 && index != 1) return;
    engine::Application::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    currentMenu = index;
    const bool menu = index == 0;
    SetShown(pMainMenu, menu);
    // Help, credits and statistics close on either screen, so none of them stays open over the one
    // being shown.
    SetShown(hudCredits, false);
    SetShown(hudHelp, false);
    SetShown(gameCanvas, !menu);
    SetShown(hudStatistics, false);
    if (menu) SwitchOnLobbyCamera();
}

void HUDManager::SwitchOnLobbyCamera() {
    engine::GameObject* cameraObject = lobbyCamera.get();
    if (!cameraObject) return;
    cameraObject->SetActive(true);
    if (auto* camera = cameraObject->GetComponent<engine::Camera>()) camera->enabled = true;
}

void HUDManager::ShowHudHelp() {
    SetShown(hudHelp, true);
}
void HUDManager::ClosehudHelp() {
    SetShown(hudHelp, false);
}
void HUDManager::ShowHudCredits() {
    SetShown(hudCredits, true);
}
void HUDManager::ClosehudCredits() {
    SetShown(hudCredits, false);
}
void HUDManager::OnBackBtn() {
    OpenScreen(0);
}

bool HUDManager::CloseTopmostPanel() {
    // Later in the draw order is on top.
    const std::vector<engine::GameObject*> order =
        engine::UiSystem::DrawOrder(gameObject().world());
    engine::GameObject* topmost = nullptr;
    std::ptrdiff_t topmostIndex = -1;
    for (const engine::Ref<engine::GameObject>& ref : closablePanels) {
        engine::GameObject* panel = ref.get();
        if (!panel || !engine::UiSystem::IsShown(*panel)) continue;
        const auto at = std::find(order.begin(), order.end(), panel);
        const std::ptrdiff_t index = at - order.begin();
        if (at != order.end() && index > topmostIndex) {
            topmost = panel;
            topmostIndex = index;
        }
    }
    if (!topmost) return false;
    PlayButtonSound();
    topmost->SetActive(false);
    return true;
}

void HUDManager::OpenNotification(const std::string& name, const std::string& description) {
    SetText(txtNotificationName, name);
    SetText(txtNotificationDescription, description);
    if (engine::GameObject* panel = hudNonitifaction.get())
        if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger("Open");
    StartCoroutine(CloseNotification());
}

engine::Routine HUDManager::CloseNotification() {
    co_await engine::WaitForSeconds{kNotificationSeconds};
    // The panel is looked up again because it may have gone during the wait.
    if (engine::GameObject* panel = hudNonitifaction.get())
        if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger("Close");
}

void HUDManager::ShowMessage(const std::string& text) {
    SetText(alertText, text);
    StartCoroutine(CloseMessage());
}

// Each message starts its own routine; an earlier one still waiting empties the line at its
// own time, whatever was shown since.
engine::Routine HUDManager::CloseMessage() {
    co_await engine::WaitForSeconds{kMessageSeconds};
    SetText(alertText, "");
}

void HUDManager::OpenEndLobby() {
    // The statistics open over the current screen: currentMenu and the game canvas stay unchanged
    // until CloseEndLobby returns to the menu.
    SwitchOnLobbyCamera();
    SetShown(hudStatistics, true);
    SetText(txtCountdown, "");
    SetShown(btnCloseEndLobby, true);
}

void HUDManager::CloseEndLobby() {
    SetShown(hudStatistics, false);
    currentMenu = 0;
    OpenScreen(0);
}

void HUDManager::PlayButtonSound() {
    engine::AudioSource* source = audioSource_.get();
    if (!source || source->isPlaying()) return;
    source->PlayOneShot(buttonSound);
}

void HUDManager::SetTxtHealth(const std::string& text) {
    SetText(txtHealth, text);
}
