#pragma once
// The brawler's screens: the lobby frame with the main menu, the character choice, the new-game
// and join screens, the game screen (health as bar and text, the on-screen stick and buttons, the
// view button), the alert, the loading image, the timed message line, the red flash when the own
// fighter is hit, and the back key.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Coroutine.h"
#include "GameObject.h"
#include "Ref.h"
#include "automation/Probe.h"
#include "brawler/BrawlerMessages.h"
#include "controls/OnScreenStick.h"
#include "ui/DamageFlash.h"
#include "ui/GameScreens.h"
#include "ui/Widgets.h"

namespace GangFighter {

class CustomButtonEvent;

/// What a name field keeps: printable ASCII without ':' (a ':' would shift every later field),
/// at most kMaxPlayerName characters. Spaces at the ends stay while typing.
std::string CleanLoginName(std::string_view typed);
/// The name a player's typing gives: CleanLoginName trimmed, or "Fighter" and three digits when
/// nothing is left.
std::string FighterName(std::string_view typed);

/// The alert dialog, loading image, status line and the back key's pause are the shared ones of
/// engine::GameScreens.
class CanvasManager : public engine::GameScreens {
  public:
    static constexpr float kMessageSeconds = 4.0f;
    // The screens OpenScreen knows.
    static constexpr std::string_view kLobby = "lobby";
    static constexpr std::string_view kChooseCharacter = "choose_character";
    static constexpr std::string_view kNewGame = "new_game";
    static constexpr std::string_view kJoinGame = "join_game";
    static constexpr std::string_view kGame = "game";

    static engine::Ref<CanvasManager> instance;

    // Set by the scene before Awake. Screens are panels, shown or hidden as a whole.
    engine::Ref<engine::GameObject> pLobby;
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> uiChooseCharacter;
    engine::Ref<engine::GameObject> uiNewGame;
    engine::Ref<engine::GameObject> uijoin;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::InputField> inputLogin;
    engine::Ref<engine::InputField> inputHostName;
    // alertgameDialog, alertDialogText, txtSearchServerStatus: inherited.
    engine::Ref<engine::GameObject> lobbyCamera;
    /// The name of the screen last opened (this game's screens go by name, not number).
    std::string currentMenu;
    // loadingImg: inherited.
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Text> txtHealth;
    // delay: inherited.
    engine::Ref<engine::GameObject> mobileButtons;
    engine::Ref<engine::GameObject> mobileControlRig;

    /// The stick inside mobileControlRig; the own fighter reads its delta().
    engine::Ref<engine::OnScreenStick> stick;
    std::vector<engine::Ref<CustomButtonEvent>> padButtons;
    /// The line for joins, leaves and knock-outs, cleared 4 seconds after each message.
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Image> damageImage;
    engine::DamageFlash damageFlash;

    // What the screens need of the rest of the scene, set by it; an unset one does nothing.
    /// The new-game screen's start control (UDPServer::CreateServer).
    std::function<void()> onStartServer;
    /// The join screen's join control (NetworkManager::EmitJoin).
    std::function<void()> onJoin;
    /// The view button: the camera's ChangePerspective or ResetCamera, by turns.
    std::function<void()> onToggleView;
    /// The click every button makes.
    std::function<void()> onClick;

    void Awake() override;
    /// The back key, the view key, the damage flash.
    void Update() override;

    /// Switches the screens by name ("lobby", "choose_character", "new_game", "join_game",
    /// "game"); any other name changes nothing. The on-screen controls show in game only.
    void OpenScreen(std::string_view _current);
    /// Shows the text on the message line for 4 seconds; a newer message gets its own 4.
    void ShowMessage(const std::string& text);
    /// The own health on the slider and as "HP 90 / 100".
    void ShowHealth(int health, int maxHealth);
    /// The own fighter was hit: the red flash.
    void ShowDamageFlash();

    /// The controls' actions: each clicks, then does its part.
    void OpenScreenByButton(std::string_view name);
    void StartServer();
    void Join();
    void ToggleView();
    void PlayClick() const;

    /// The name to join with: the login field by FighterName.
    std::string PlayerName() const;
    /// The keys the on-screen buttons hold (the own fighter's EnableKey and DisableKey); an
    /// empty function passes no key.
    void SetPadKeyTarget(std::function<void(std::string_view key, bool down)> target);

  protected:
    /// Closes an open alert first; otherwise leaves from the lobby and the game, and returns
    /// to the lobby from the other screens.
    void OnBackKey() override;

  private:
    engine::Routine CloseMessage(unsigned shown);
    void SetUpNameField(const engine::Ref<engine::InputField>& field) const;

    std::vector<engine::ProbeHandle> probes_;
    bool hurt_ = false;
    unsigned messagesShown_ = 0;
};

}  // namespace GangFighter
