#pragma once
// The objects on the table and the course of a shot. On the host it lays out the real balls,
// turns a strike into a force on the cue ball, waits until the shot has settled, tells the
// mirrors where every ball came to rest and then asks the server for the next turn. On the
// other device it lays out the mirrors. On both it makes and removes this player's cue and the
// opponent's mirrored cue, clears the table at every end and plays the game's sounds.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Coroutine.h"
#include "GameObject.h"
#include "Ref.h"
#include "Template.h"
#include "audio/AudioClip.h"
#include "automation/Probe.h"
#include "pool/PocketedCounters.h"
#include "pool/PoolMessages.h"
#include "pool/StrikeForce.h"

namespace engine {
class AudioSource;
}

namespace Pool {

class NetworkBall;
class TableBalls;
struct BallImpact;

class PoolGameManager : public engine::Component {
  public:
    enum class GameState {
        StrikeState = 0,
        StrikingState = 1,
        WaitingForNextTurnState = 2,  // never entered
        WaitingForStrikeState = 3,
    };
    static constexpr float MIN_DISTANCE = kMinCueDistance;
    static constexpr float MAX_DISTANCE = kMaxCueDistance;
    /// A shot lasts at least this long, so a slow ball has time to start rolling.
    static constexpr float kShotDelaySeconds = 4.0f;
    /// How hard a touch on the mirrored cue ball sounds: the other device knows no speeds.
    static constexpr float kCollisionImpact = 10.0f;
    static constexpr const char* kWinText = "YOU WIN!!!";
    static constexpr const char* kLossText = "YOU LOSE :(";

    static engine::Ref<PoolGameManager> instance;

    GameState currentState = GameState::WaitingForStrikeState;
    std::string gameState = "WaitingForStrikeState";

    // Templates, set by the scene.
    engine::Template cuePref;
    engine::Template networkCuePref;

    engine::Ref<engine::GameObject> cue;
    engine::Ref<engine::GameObject> networkCue;
    engine::Ref<engine::GameObject> networkCueBall;
    /// The real balls of the host's table (the scene's service), the cue ball under 0.
    TableBalls* balls = nullptr;
    /// The mirrored balls, the mirrored cue ball under 0.
    std::map<int, engine::Ref<NetworkBall>> netBalls;

    float maxForce = kMaxForce;
    float minForce = kMinForce;
    float forceAmplitude = 0.0f;
    float force = 0.0f;
    /// The pull received with UPDATE_CUE_FORCE (0 to 100).
    float networkSliderValue = 0.0f;
    bool timeOut = false;
    bool waitingDelay = false;
    /// What the server counts; it reads them through the scene's seam.
    PocketedCounters counters;
    int pocketedBalls = 0;
    int totalBalls = 0;

    void Awake() override;
    void Update() override;

    /// The host's real balls, on a table cleared first.
    void StartGame();
    /// The mirrors, on a table cleared first.
    void SpawnNetworkCueBall();
    void SpawnNetworkBalls();
    void SpawnCue();
    void SpawnNetworkCue();
    void HideCue();
    void HideNetworkCue();
    void DestroyCue();
    void DestroyNetworkCue();
    /// The power bar's release: the cue in aim strikes at its next frame. Throws when this
    /// device has no cue.
    void ReleaseCueStrike();
    /// Strikes the host's cue ball: with this player's cue and the power bar on its own turn,
    /// with the mirrored cue and networkSliderValue on the opponent's. False, with one line,
    /// when it may not: not the host, no cue ball or cue, or a shot already running.
    bool Strike();
    void BallPocketed(int number);
    /// Every end of a game: the table is cleared and the shot forgotten.
    void ResetGame();
    void ResetGameForLoserPlayer();
    void ClearGame();

    void PlayPocketSound();
    /// The strike, louder for a harder pull (0 to 100).
    void PlayPoolBallHitSound(float power = kMaxPower);
    /// A ball touched the mirrored cue ball.
    void PlayBallColisionSound(float impactSpeed = kCollisionImpact);
    /// A contact on the host's table.
    void PlayImpact(const BallImpact& impact);

    /// A shot was struck and has not settled yet.
    bool shotRunning() const { return currentState != GameState::WaitingForStrikeState; }
    /// Object balls on this device's table: real ones on the host, mirrors elsewhere.
    int ballsOnTable() const;
    /// Where every ball on this device's table lies: "n:x,z" for each, by number,
    /// space-separated (real balls on the host, mirrors elsewhere).
    std::string TableText() const;

  private:
    bool IsHost() const;
    void ResetShot();
    void WaitResult();
    engine::Routine WaitDelay();
    void Play(const std::shared_ptr<const engine::AudioClip>& clip);
    void PublishProbes();

    engine::Ref<engine::AudioSource> audio_;
    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace Pool
