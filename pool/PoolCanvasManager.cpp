#include "pool/PoolCanvasManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Application.h"
#include "PlayerProfile.h"
#include "SingleInstance.h"
#include "World.h"
#include "pool/CustomSliderEvent.h"
#include "pool/PlayKeys.h"
#include "ui/UiSystem.h"

namespace Pool {

engine::Ref<PoolCanvasManager> PoolCanvasManager::instance;

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeSelf();
}

void SetFieldText(const engine::Ref<engine::InputField>& field, std::string text) {
    if (engine::InputField* f = field.get()) f->text = std::move(text);
}

}  // namespace

void PoolCanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    const std::string name = engine::PlayerProfile::name();
    SetFieldText(localPlayerIF, name.empty() ? kLocalNameFallback : name);
    SetFieldText(networkPlayerIF, kNetworkName);
    OpenScreen(0);
    CloseAlertDialog();
    CloseLoadingImg();
    CloseConcedeDialog();
    if (engine::Text* message = messageText.get()) message->gameObject().SetActive(false);
    const engine::Ref<PoolCanvasManager> self(this);
    probes_.push_back(engine::Probe::Publish("pool.currentMenu", [self] {
        const PoolCanvasManager* screens = self.get();
        return screens ? std::to_string(screens->currentMenu) : std::string();
    }));
}

void PoolCanvasManager::Update() {
    engine::GameScreens::Update();
    engine::World& world = gameObject().world();
    if (KeysAreThePlayers() && ConcedeKeyPressed(world.input())) OpenConcedeDialog();
    if (DialogOpen()) dialogSeenFrame_ = world.time().frameCount();
}

void PoolCanvasManager::OpenScreen(int screen) {
    if (screen != 0 && screen != 1) return;
    engine::Application::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    SetShown(HUDLobby, screen == 0);
    SetShown(gameCanvas, screen == 1);
    SetShown(howToPlayPanel, false);
    // A question about the game just left has no answer any more.
    if (screen == 0) CloseConcedeDialog();
    currentMenu = screen;
}

void PoolCanvasManager::OpenHowToPlayPanel() {
    SetShown(howToPlayPanel, true);
}

void PoolCanvasManager::closeHowToPlayPanel() {
    SetShown(howToPlayPanel, false);
}

void PoolCanvasManager::OpenConcedeDialog() {
    if (currentMenu != 1) return;
    SetShown(concedeDialog, true);
}

void PoolCanvasManager::CloseConcedeDialog() {
    SetShown(concedeDialog, false);
}

void PoolCanvasManager::ConfirmConcede() {
    const bool asked = Shown(concedeDialog);
    CloseConcedeDialog();
    if (asked && currentMenu == 1 && onConcede) onConcede();
}

void PoolCanvasManager::Play() {
    if (onPlay) onPlay();
}

void PoolCanvasManager::ShowMessage(const std::string& text) {
    engine::Text* message = messageText.get();
    if (!message) return;
    message->text = text;
    message->gameObject().SetActive(true);
    StartCoroutine(HideMessageLater());
}

engine::Routine PoolCanvasManager::HideMessageLater() {
    co_await engine::WaitForSeconds{kMessageSeconds};
    if (engine::Text* message = messageText.get()) {
        message->text.clear();
        message->gameObject().SetActive(false);
    }
}

void PoolCanvasManager::SetUIBallsSlots(std::string_view group) {
    const bool solid = group == "solid";
    const int own = solid ? 0 : 8;  // ball index of the first slot: 1 or 9
    const int other = solid ? 8 : 0;
    for (size_t i = 0; i < localPlayerUISlotBalls.size(); ++i)
        if (Slot* slot = localPlayerUISlotBalls[i].get()) slot->SetBall(own + static_cast<int>(i));
    for (size_t i = 0; i < networkPlayerUISlotBalls.size(); ++i)
        if (Slot* slot = networkPlayerUISlotBalls[i].get())
            slot->SetBall(other + static_cast<int>(i));
    if (engine::Text* header = txtHeader.get()) header->text = solid ? kSolidHeader : kStripeHeader;
}

void PoolCanvasManager::HideUIBallSlot(int number) {
    for (const auto* row : {&localPlayerUISlotBalls, &networkPlayerUISlotBalls})
        for (const engine::Ref<Slot>& ref : *row)
            if (Slot* slot = ref.get(); slot && slot->ball_id == number) slot->ClearSlot();
}

std::string PoolCanvasManager::RowBalls() const {
    std::vector<int> shown;
    for (const auto* row : {&localPlayerUISlotBalls, &networkPlayerUISlotBalls})
        for (const engine::Ref<Slot>& ref : *row)
            if (const Slot* slot = ref.get(); slot && slot->ball_id > 0)
                shown.push_back(slot->ball_id);
    std::sort(shown.begin(), shown.end());
    std::string text;
    for (const int number : shown) {
        if (!text.empty()) text += ' ';
        text += std::to_string(number);
    }
    return text;
}

void PoolCanvasManager::ShowLog(const std::string& text) {
    if (engine::Text* log = txtLog.get()) log->text = text;
}

float PoolCanvasManager::PowerValue() const {
    const engine::Slider* slider = powerSlider.get();
    return slider ? slider->value() : kPowerRest;
}

void PoolCanvasManager::ResetPower() {
    if (engine::Slider* slider = powerSlider.get()) slider->SetValue(kPowerRest);
}

void PoolCanvasManager::MovePower(float change) {
    if (engine::Slider* slider = powerSlider.get()) slider->SetValue(slider->value() + change);
}

void PoolCanvasManager::ReleasePower() {
    if (CustomSliderEvent* bar = powerSliderEvent.get()) bar->OnPointUp();
}

bool PoolCanvasManager::DialogOpen() const {
    return Shown(concedeDialog) || Shown(alertgameDialog) || Shown(howToPlayPanel) ||
           Shown(loadingImg);
}

bool PoolCanvasManager::KeysAreThePlayers() const {
    if (currentMenu != 1 || !Shown(gameCanvas) || DialogOpen()) return false;
    const long long frame = gameObject().world().time().frameCount();
    return dialogSeenFrame_ < 0 || dialogSeenFrame_ < frame - 1;
}

void PoolCanvasManager::OnBackKey() {
    if (Shown(concedeDialog)) {
        CloseConcedeDialog();
    } else if (Shown(alertgameDialog)) {
        CloseAlertDialog();
    } else if (Shown(howToPlayPanel)) {
        closeHowToPlayPanel();
    } else {
        engine::GameScreens::OnBackKey();
        return;
    }
    delay = 0.0f;
}

}  // namespace Pool
