#pragma once
// The shooter's screens: the lobby and the game screen (faces, names, health as number and
// bar, ammo left, the on-screen buttons), the alert with the round's end, the loading image,
// the timed message, the log line, and what this device alone shows of a fight: a hit marker
// when its bullet hits, a red flash when its gunner is hit.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Coroutine.h"
#include "GameObject.h"
#include "Ref.h"
#include "audio/AudioClip.h"
#include "automation/Probe.h"
#include "shooter2d/RoundTally.h"
#include "shooter2d/ShooterMessages.h"
#include "ui/DamageFlash.h"
#include "ui/GameScreens.h"
#include "ui/Widgets.h"

namespace engine {
class Picture;
}

namespace Shooter2D {

class CustomButtonEvent;

/// The name field's rule, the wire's own (NameCharacters). Spaces at the ends stay while typing.
std::string CleanLoginName(std::string_view text);

/// The alert dialog, loading image, status line and the back key's pause are the shared ones of
/// engine::GameScreens.
class ShooterCanvasManager : public engine::GameScreens {
  public:
    static constexpr float kMessageSeconds = 4.0f;
    static constexpr float kHitMarkerSeconds = 0.3f;
    static constexpr int kNameLimit = static_cast<int>(kMaxPlayerName);
    static constexpr int kFullHealth = 100;
    static constexpr int kFullAmmo = 30;
    static constexpr const char* kNameFallback = kDefaultPlayerName.data();
    static constexpr const char* kWaitingText = "Waiting for the other player...";

    static engine::Ref<ShooterCanvasManager> instance;

    // Set by the scene before Awake. The screens are canvases, shown or hidden as a whole.
    engine::Ref<engine::GameObject> HUDLobby;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> txtLog;
    engine::Ref<engine::GameObject> lobbyCamera;  // not used
    // currentMenu (inherited): 0 lobby, 1 game.
    std::shared_ptr<const engine::AudioClip> buttonSound;
    engine::Ref<engine::InputField> inputLogin;
    /// One face per avatar index.
    std::vector<std::shared_ptr<const engine::Picture>> spriteFacesPref;
    engine::Ref<engine::Image> localPlayerImg;
    engine::Ref<engine::Image> networkPlayerImg;
    engine::Ref<engine::Text> txtLocalPlayerName;
    engine::Ref<engine::Text> txtNetworkPlayerName;
    engine::Ref<engine::Text> txtLocalPlayerHealth;
    engine::Ref<engine::Text> txtNetworkPlayerHealth;
    engine::Ref<engine::GameObject> mobileButtons;

    /// The lobby's preview stage, shown with the lobby.
    engine::Ref<engine::GameObject> lobbyStage;
    /// The fills of the health bars; each follows its health text.
    engine::Ref<engine::Image> localHealthBar;
    engine::Ref<engine::Image> networkHealthBar;
    engine::Ref<engine::Text> txtAmmo;
    /// The other player's panel, and the line shown in its place while its name is empty.
    engine::Ref<engine::GameObject> networkPanel;
    engine::Ref<engine::Text> txtWaitingOpponent;
    engine::Ref<engine::GameObject> hitMarker;
    engine::Ref<engine::Image> damageImage;
    engine::DamageFlash damageFlash;
    /// Under the alert's message: who shot whom and this run's rounds.
    engine::Ref<engine::Text> txtRoundSummary;
    std::vector<engine::Ref<CustomButtonEvent>> padButtons;
    std::shared_ptr<const engine::AudioClip> hitSound;
    std::shared_ptr<const engine::AudioClip> hurtSound;
    std::shared_ptr<const engine::AudioClip> winSound;
    std::shared_ptr<const engine::AudioClip> loseSound;

    // What the screens need of the rest of the scene, set by it: the play button joins (the
    // network manager's EmitJoinGame); the shots the local gun has left.
    std::function<void()> onPlay;
    std::function<int()> ammoLeft;

    void Awake() override;
    /// The back key, the damage flash, the hit marker, and the bars and ammo that follow their
    /// values.
    void Update() override;

    /// 0: the lobby, 1: the game screen with the on-screen buttons; any other value changes
    /// nothing. The lobby leaves the on-screen buttons as they are.
    void OpenScreen(int screen);
    /// The alert with `text` alone.
    void ShowAlertDialog(const std::string& text);
    /// Shows the text, and hides it 4 seconds later (every message's own timer clears it).
    void ShowMessage(const std::string& text);
    /// Writes a failure's text on the log line.
    void ShowLog(const std::string& text);
    /// The play button: the click, then onPlay.
    void Play();
    /// The click of every button.
    void PlayClick();
    /// The name to send: the field's text by the name rule, trimmed; "Player" when empty.
    std::string PlayerName() const;
    /// The keys that the on-screen buttons hold (the local gunner's EnableKey and
    /// DisableKey); an empty function passes no key.
    void SetPadKeyTarget(std::function<void(std::string_view key, bool down)> target);

    /// This device's bullet hit: a marker over the other player's face and the hit sound.
    void ShowHitMarker();
    /// This device's gunner was hit: the red flash and the hurt sound.
    void ShowDamageFlash();
    /// The round is over: the lobby's alert says "YOU WIN!!!" or "YOU LOSE!!!", who shot whom
    /// and the rounds won and lost so far, with the win or loss sound. Opens no screen.
    void ShowRoundEnd(bool won, const std::string& winnerName, const std::string& loserName);
    const RoundTally& rounds() const { return rounds_; }

    /// The face of avatar `index`, or null.
    std::shared_ptr<const engine::Picture> FaceOf(int index) const;

  protected:
    /// The back key closes an open alert first; otherwise it leaves the game.
    void OnBackKey() override;

  private:
    engine::Routine CloseMessage();
    void ShowHealth(const engine::Ref<engine::Text>& text, const engine::Ref<engine::Image>& bar,
                    std::string& shown);

    RoundTally rounds_;
    std::vector<engine::ProbeHandle> probes_;
    bool hurt_ = false;
    float hitMarkerLeft_ = 0.0f;
    std::string localHealthShown_;
    std::string networkHealthShown_;
    int ammoShown_ = -1;
    std::optional<bool> waitingShown_;
};

}  // namespace Shooter2D
