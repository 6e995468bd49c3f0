#pragma once
// A screen component for a game scene: main menu, help and credits panels, the in-game
// canvas, an end-of-game statistics panel, sliding notifications, a timed message line, a red
// damage flash and a health text. The scene drives it through its public operations (bound to
// buttons) and through `damaged`. It knows nothing of the network.
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "ui/BackKey.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

class HUDManager : public engine::Component {
  public:
    static engine::Ref<HUDManager> instance;

    // Set by the scene before Awake. Canvases are objects shown or hidden as a whole.
    engine::Ref<engine::RectTransform> joystick;  // not used
    engine::Ref<engine::GameObject> pMainMenu;
    engine::Ref<engine::GameObject> hudCredits;
    engine::Ref<engine::GameObject> hudHelp;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::GameObject> hudStatistics;
    engine::Ref<engine::GameObject> btnCloseEndLobby;
    engine::Ref<engine::Text> alertText;     // the timed message line
    engine::Ref<engine::Text> txtCountdown;  // emptied when the statistics open
    // Not used by any operation; the scene may show them on the statistics panel.
    engine::Ref<engine::Text> txtRecord;
    engine::Ref<engine::Text> txtKills;
    engine::Ref<engine::Text> txtBronzeTrophies;
    engine::Ref<engine::Text> txtSilverTrophies;
    engine::Ref<engine::Text> txtGoldTrophies;
    engine::Ref<engine::Text> txtNotificationName;
    engine::Ref<engine::Text> txtNotificationDescription;
    /// The notification panel; its Animator takes the triggers "Open" and "Close".
    engine::Ref<engine::GameObject> hudNonitifaction;
    engine::Ref<engine::GameObject> dropWeaponPanel;               // not used
    engine::Template dropWeaponpBtnPref;                           // not used
    std::vector<engine::Ref<engine::GameObject>> dropWeaponsList;  // emptied at creation
    /// 0 main menu, 1 game.
    int currentMenu = 0;
    /// Carries the camera that is switched on with the main menu.
    engine::Ref<engine::GameObject> lobbyCamera;
    std::shared_ptr<const engine::AudioClip> buttonSound;
    /// The full-screen damage flash.
    engine::Ref<engine::Image> damageImage;
    float flashSpeed = 5.0f;
    engine::Color flashColour{1.0f, 0.0f, 0.0f, 0.1f};
    engine::Ref<engine::Slider> healthSlider;  // not used
    engine::Ref<engine::Text> txtHealth;
    /// Set by the scene's health logic in a frame in which damage was taken.
    bool damaged = false;
    /// Panels the back key closes, topmost first, when backKeyClosesPanels is set; the HUD
    /// lists help and credits, a scene adds its own.
    std::vector<engine::Ref<engine::GameObject>> closablePanels;
    /// The back key closes the topmost open panel and quits only when none is open, one step
    /// per press (a menu's rule). Without it the back key quits at once (a game's rule).
    bool backKeyClosesPanels = false;

    static constexpr float kNotificationSeconds = 4.0f;
    static constexpr float kMessageSeconds = 5.0f;

    void Awake() override;
    void Update() override;

    /// 0: main menu; 1: game; any other index changes nothing.
    void OpenScreen(int index);
    void ShowHudHelp();
    void ClosehudHelp();
    void ShowHudCredits();
    void ClosehudCredits();
    void OpenNotification(const std::string& name, const std::string& description);
    void ShowMessage(const std::string& text);
    void OpenEndLobby();
    void CloseEndLobby();
    void OnBackBtn();
    /// Hides the topmost shown panel of closablePanels; false when none is shown.
    bool CloseTopmostPanel();
    /// Plays the click once, unless the HUD's own source is still playing.
    void PlayButtonSound();
    void SetTxtHealth(const std::string& text);

    /// The HUD's own audio source.
    engine::AudioSource* audioSource() const { return audioSource_.get(); }

  private:
    engine::Routine CloseNotification();
    engine::Routine CloseMessage();
    void SwitchOnLobbyCamera();

    engine::Ref<engine::AudioSource> audioSource_;
    // The back key acts only once it has been seen released while this HUD lives: a key still
    // held from the game the player just left must not also end the program.
    engine::BackKeyPress backKey_;
};
