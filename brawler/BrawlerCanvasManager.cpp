#include "brawler/BrawlerCanvasManager.h"

#include <algorithm>
#include <array>

#include "Application.h"
#include "PlayerNames.h"
#include "PlayerProfile.h"
#include "SingleInstance.h"
#include "Time.h"
#include "World.h"
#include "automation/OwnerProbes.h"
#include "brawler/BrawlerNames.h"
#include "brawler/BrawlerTheme.h"
#include "brawler/CustomButtonEvent.h"
#include "input/Input.h"
#include "ui/UiState.h"

namespace GangFighter {

engine::Ref<CanvasManager> CanvasManager::instance;

namespace {

constexpr const char* kViewKey = "v";

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeSelf();
}

engine::Color HealthColour(float fraction) {
    if (fraction > 0.5f) return kHealthHigh;
    return fraction > 0.25f ? kHealthMid : kHealthLow;
}

// Which panels a screen shows (1), hides (0) or leaves as they are (-1), in the order pLobby,
// mainMenu, uiChooseCharacter, uiNewGame, uijoin, gameCanvas.
struct ScreenRow {
    std::string_view name;
    std::array<int, 6> panels;
    bool lobbyCamera;
};

constexpr std::array<ScreenRow, 5> kScreenTable = {{
    {CanvasManager::kLobby, {1, 1, 0, 0, 0, 0}, true},
    {CanvasManager::kChooseCharacter, {-1, 0, 1, 0, 0, 0}, true},
    {CanvasManager::kNewGame, {-1, 0, 0, 1, 0, 0}, true},
    {CanvasManager::kJoinGame, {-1, 0, 0, 0, 1, 0}, true},
    {CanvasManager::kGame, {0, -1, -1, -1, -1, 1}, false},
}};

}  // namespace

std::string CleanLoginName(std::string_view typed) {
    return NameCharacters(typed);
}

std::string FighterName(std::string_view typed) {
    return CleanPlayerName(PlayerNames::TrimSpaces(CleanLoginName(typed)));
}

void CanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    SetUpNameField(inputLogin);
    SetUpNameField(inputHostName);
    OpenScreen(kLobby);
    CloseAlertDialog();
    CloseLoadingImg();
    if (engine::Text* message = messageText.get()) message->gameObject().SetActive(false);
    ShowHealth(kMaxHealth, kMaxHealth);
    probes_.push_back(
        engine::PublishOf(*this, "brawler.currentMenu",
                          [](const CanvasManager& screens) { return screens.currentMenu; }));
}

void CanvasManager::SetUpNameField(const engine::Ref<engine::InputField>& ref) const {
    engine::InputField* field = ref.get();
    if (!field) return;
    field->characterLimit = static_cast<int>(kMaxPlayerName);
    field->text = std::string(PlayerNames::TrimSpaces(CleanLoginName(engine::PlayerProfile::name())));
    // What cannot travel in a name never shows in the field.
    field->onValueChanged.push_back([ref](const std::string& typed) {
        std::string clean = CleanLoginName(typed);
        if (engine::InputField* f = ref.get(); f && clean != f->text) f->text = std::move(clean);
    });
}

void CanvasManager::Update() {
    engine::GameScreens::Update();
    if (currentMenu == kGame && !Shown(alertgameDialog) && engine::Input::GetKeyDown(kViewKey))
        ToggleView();
    // The bar's colour follows its value, however it was set.
    if (engine::Slider* slider = healthSlider.get())
        slider->fillColor = HealthColour(slider->normalizedValue());
    if (engine::Image* flash = damageImage.get())
        damageFlash.Step(*flash, hurt_, engine::Time::deltaTime());
    hurt_ = false;
}

void CanvasManager::OpenScreen(std::string_view _current) {
    const auto row = std::find_if(kScreenTable.begin(), kScreenTable.end(),
                                  [&](const ScreenRow& r) { return r.name == _current; });
    if (row == kScreenTable.end()) return;
    const std::array<const engine::Ref<engine::GameObject>*, 6> panels = {
        &pLobby, &mainMenu, &uiChooseCharacter, &uiNewGame, &uijoin, &gameCanvas};
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (row->panels[i] >= 0) SetShown(*panels[i], row->panels[i] == 1);
    if (row->lobbyCamera) SetShown(lobbyCamera, true);
    // The on-screen controls belong to the fight: under a menu they would take its fingers.
    const bool game = row->name == kGame;
    SetShown(mobileButtons, game);
    SetShown(mobileControlRig, game);
    currentMenu = std::string(row->name);
}

void CanvasManager::ShowMessage(const std::string& text) {
    engine::Text* message = messageText.get();
    if (!message) return;
    message->text = text;
    message->gameObject().SetActive(true);
    StartCoroutine(CloseMessage(++messagesShown_));
}

engine::Routine CanvasManager::CloseMessage(unsigned shown) {
    co_await engine::WaitForSeconds{kMessageSeconds};
    if (shown != messagesShown_) co_return;
    if (engine::Text* message = messageText.get()) {
        message->text.clear();
        message->gameObject().SetActive(false);
    }
}

void CanvasManager::ShowHealth(int health, int maxHealth) {
    const int full = std::max(maxHealth, 1);
    const int shown = std::clamp(health, 0, full);
    if (engine::Slider* slider = healthSlider.get()) {
        slider->maxValue = static_cast<float>(full);
        slider->SetValue(static_cast<float>(shown));
    }
    if (engine::Text* text = txtHealth.get())
        text->text = "HP " + std::to_string(health) + " / " + std::to_string(maxHealth);
}

void CanvasManager::ShowDamageFlash() {
    hurt_ = true;
}

void CanvasManager::OpenScreenByButton(std::string_view name) {
    PlayClick();
    OpenScreen(name);
}

void CanvasManager::StartServer() {
    PlayClick();
    if (onStartServer) onStartServer();
}

void CanvasManager::Join() {
    PlayClick();
    if (onJoin) onJoin();
}

void CanvasManager::ToggleView() {
    PlayClick();
    if (onToggleView) onToggleView();
}

void CanvasManager::PlayClick() const {
    if (onClick) onClick();
}

std::string CanvasManager::PlayerName() const {
    const engine::InputField* field = inputLogin.get();
    return FighterName(field ? field->text : std::string());
}

void CanvasManager::SetPadKeyTarget(std::function<void(std::string_view key, bool down)> target) {
    for (const engine::Ref<CustomButtonEvent>& ref : padButtons)
        if (CustomButtonEvent* button = ref.get()) button->keyTarget = target;
}

void CanvasManager::OnBackKey() {
    // A press that ended the typing in a field has done its job.
    engine::World& world = gameObject().world();
    const bool spent = world.ui().backKeyTakenFrame == world.time().frameCount();
    if (spent) {
        delay = 0.0f;
    } else if (Shown(alertgameDialog)) {
        CloseAlertDialog();
        delay = 0.0f;
    } else if (currentMenu == kLobby || currentMenu == kGame) {
        engine::Application::Quit();
    } else if (currentMenu == kChooseCharacter || currentMenu == kNewGame ||
               currentMenu == kJoinGame) {
        OpenScreen(kLobby);
        delay = 0.0f;
    }
}

}  // namespace GangFighter
