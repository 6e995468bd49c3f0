#include "shooter2d/ShooterCanvasManager.h"

#include <algorithm>
#include <charconv>

#include "PlayerNames.h"
#include "PlayerProfile.h"
#include "SingleInstance.h"
#include "Time.h"
#include "automation/OwnerProbes.h"
#include "log/Log.h"
#include "render/Picture.h"
#include "shooter2d/CustomButtonEvent.h"
#include "shooter2d/ShooterTheme.h"
#include "ui/RectTransform.h"

namespace Shooter2D {

engine::Ref<ShooterCanvasManager> ShooterCanvasManager::instance;

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeSelf();
}

void SetText(const engine::Ref<engine::Text>& widget, std::string text) {
    if (engine::Text* t = widget.get()) t->text = std::move(text);
}

engine::Color HealthColour(float fraction) {
    if (fraction > 0.5f) return kHealthHigh;
    return fraction > 0.25f ? kHealthMid : kHealthLow;
}

}  // namespace

std::string CleanLoginName(std::string_view text) {
    return NameCharacters(text);
}

void ShooterCanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    if (engine::InputField* field = inputLogin.get()) {
        field->characterLimit = kNameLimit;
        field->text =
            std::string(PlayerNames::TrimSpaces(CleanLoginName(engine::PlayerProfile::name())));
        // What cannot travel in a name never shows in the field.
        const engine::Ref<engine::InputField> self(field);
        field->onValueChanged.push_back([self](const std::string& typed) {
            std::string clean = CleanLoginName(typed);
            if (engine::InputField* f = self.get(); f && clean != f->text)
                f->text = std::move(clean);
        });
    }
    OpenScreen(0);
    CloseAlertDialog();
    CloseLoadingImg();
    SetShown(hitMarker, false);
    if (engine::Text* message = messageText.get()) message->gameObject().SetActive(false);
    probes_.push_back(engine::PublishOf(*this, "shooter.currentMenu", [](const auto& screens) {
        return std::to_string(screens.currentMenu);
    }));
}

void ShooterCanvasManager::Update() {
    engine::GameScreens::Update();
    const float dt = engine::Time::deltaTime();
    if (engine::Image* flash = damageImage.get()) damageFlash.Step(*flash, hurt_, dt);
    hurt_ = false;
    if (hitMarkerLeft_ > 0.0f) {
        hitMarkerLeft_ -= dt;
        if (hitMarkerLeft_ <= 0.0f) SetShown(hitMarker, false);
    }
    ShowHealth(txtLocalPlayerHealth, localHealthBar, localHealthShown_);
    ShowHealth(txtNetworkPlayerHealth, networkHealthBar, networkHealthShown_);
    const bool waiting = txtNetworkPlayerName && txtNetworkPlayerName->text.empty();
    if (waiting != waitingShown_) {
        waitingShown_ = waiting;
        SetShown(networkPanel, !waiting);
        if (txtWaitingOpponent) SetShown(txtWaitingOpponent->gameObject(), waiting);
    }
    const int ammo = ammoLeft ? std::clamp(ammoLeft(), 0, kFullAmmo) : kFullAmmo;
    if (ammo != ammoShown_) {
        ammoShown_ = ammo;
        SetText(txtAmmo, "Ammo " + std::to_string(ammo) + "/" + std::to_string(kFullAmmo));
        if (engine::Text* text = txtAmmo.get()) text->color = ammo > 0 ? kTheme.text : kHealthLow;
    }
}

void ShooterCanvasManager::ShowHealth(const engine::Ref<engine::Text>& text,
                                      const engine::Ref<engine::Image>& bar, std::string& shown) {
    const engine::Text* health = text.get();
    engine::Image* fill = bar.get();
    if (!health || !fill || health->text == shown) return;
    shown = health->text;
    // The text is what the server sent; a bar that cannot read it keeps its length.
    int value = 0;
    const char* end = shown.data() + shown.size();
    if (std::from_chars(shown.data(), end, value).ptr != end || shown.empty()) return;
    const float fraction =
        static_cast<float>(std::clamp(value, 0, kFullHealth)) / static_cast<float>(kFullHealth);
    fill->color = HealthColour(fraction);
    if (auto* rect = fill->GetComponent<engine::RectTransform>()) {
        rect->anchorMax.x = fraction;
        if (rect->upright) rect->upright->anchorMax.x = fraction;
    }
}

void ShooterCanvasManager::OpenScreen(int screen) {
    if (screen != 0 && screen != 1) return;
    SetShown(HUDLobby, screen == 0);
    SetShown(lobbyStage, screen == 0);
    SetShown(gameCanvas, screen == 1);
    if (screen == 1) SetShown(mobileButtons, true);
    currentMenu = screen;
}

void ShooterCanvasManager::ShowAlertDialog(const std::string& text) {
    SetText(txtRoundSummary, "");
    engine::GameScreens::ShowAlertDialog(text);
}

void ShooterCanvasManager::ShowMessage(const std::string& text) {
    engine::Text* message = messageText.get();
    if (!message) return;
    message->text = text;
    message->gameObject().SetActive(true);
    StartCoroutine(CloseMessage());
}

engine::Routine ShooterCanvasManager::CloseMessage() {
    co_await engine::WaitForSeconds{kMessageSeconds};
    if (engine::Text* message = messageText.get()) {
        message->text.clear();
        message->gameObject().SetActive(false);
    }
}

void ShooterCanvasManager::ShowLog(const std::string& text) {
    SetText(txtLog, text);
}

void ShooterCanvasManager::Play() {
    PlayClick();
    if (onPlay) onPlay();
}

void ShooterCanvasManager::PlayClick() {
    PlayAudio(buttonSound);
}

std::string ShooterCanvasManager::PlayerName() const {
    const engine::InputField* field = inputLogin.get();
    const std::string clean = CleanLoginName(field ? field->text : std::string());
    return CleanPlayerName(PlayerNames::TrimSpaces(clean));
}

void ShooterCanvasManager::SetPadKeyTarget(
    std::function<void(std::string_view key, bool down)> target) {
    for (const engine::Ref<CustomButtonEvent>& ref : padButtons)
        if (CustomButtonEvent* button = ref.get()) button->keyTarget = target;
}

void ShooterCanvasManager::ShowHitMarker() {
    SetShown(hitMarker, true);
    hitMarkerLeft_ = kHitMarkerSeconds;
    PlayAudio(hitSound);
}

void ShooterCanvasManager::ShowDamageFlash() {
    hurt_ = true;
    PlayAudio(hurtSound);
}

void ShooterCanvasManager::ShowRoundEnd(bool won, const std::string& winnerName,
                                        const std::string& loserName) {
    rounds_.Record(won);
    ShowAlertDialog(won ? "YOU WIN!!!" : "YOU LOSE!!!");
    SetText(txtRoundSummary, WhoShotWhom(winnerName, loserName) + "\n" + rounds_.Text());
    PlayAudio(won ? winSound : loseSound);
}

std::shared_ptr<const engine::Picture> ShooterCanvasManager::FaceOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= spriteFacesPref.size()) return nullptr;
    return spriteFacesPref[static_cast<size_t>(index)];
}

void ShooterCanvasManager::OnBackKey() {
    if (Shown(alertgameDialog)) {
        CloseAlertDialog();
        delay = 0.0f;
        return;
    }
    engine::GameScreens::OnBackKey();
}

}  // namespace Shooter2D
