#pragma once
// The client side of the brawler on every device, the host included: finds the brawler server,
// joins it, creates the own fighter and every other player's, applies the server's relays and
// hit reports to them, watches that the server still answers, and returns everything to the
// lobby when the host leaves or the server falls silent. It listens only to the server it
// found; numbers from the network are checked, and whatever does not read is dropped with one
// line.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Coroutine.h"
#include "GameClient.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"

struct MessageKind;

namespace GangFighter {

class FighterRoster;
class PlayerController;

class NetworkManager : public engine::Component {
  public:
    static engine::Ref<NetworkManager> instance;
    static constexpr float kDiscoveryIntervalSeconds = 1.0f;
    static constexpr float kJoinWaitSeconds = 5.0f;
    static constexpr int kFirstClientPort = 3001;
    static constexpr int kLastClientPort = 3309;

    engine::Ref<UDPComponent> udpClient;
    /// The own fighter exists (cleared again when the game is cleared).
    bool onLogged = false;
    engine::Ref<engine::GameObject> myPlayer;
    /// The id of the latest join attempt; empty again after a restart.
    std::string myId;
    /// The own id as JOIN_SUCCESS confirmed it.
    std::string local_player_id;
    // Set by the scene.
    engine::Template playerPref;
    std::vector<engine::Vec3> spawnPoints;
    engine::Template camFollowPref;
    engine::Ref<engine::GameObject> minPX, maxPX, minPY, maxPY, minPZ, maxPZ;
    engine::Ref<engine::GameObject> inicialCamPos;
    /// The game camera made at the join.
    engine::Ref<engine::GameObject> camFollow;
    int serverPort = 3310;
    bool tryJoinServer = false;
    bool waitingAnswer = false;
    bool serverFound = false;
    bool waitingSearch = false;
    bool gameIsRunning = false;
    /// Pings without any sign of the server tolerated in game.
    int maxReconnectTimes = 10;
    int contTimes = 0;

    NetworkManager();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// Every fighter on this device by id, the own one included.
    FighterRoster& networkPlayers() const;

    void ConnectToUDPServer();
    void EmitPing();
    /// The join action (the join screen's control, and the host right after CreateServer).
    void EmitJoin();
    void TryJoinServer();
    void EmitPosAndRot(const engine::Vec3& position, const engine::Quat& rotation);
    void EmitDamage(std::string_view fighterId, std::string_view targetId);
    void EmitAnimation(std::string_view animation);
    std::string generateID() const;
    /// Tells the server this player leaves and closes the client half.
    void GameOver();
    /// Clears the game and returns to the lobby.
    void RestartGame();

    void OnPrintPongMsg(const UDPEvent& event);
    void OnJoinGame(const UDPEvent& event);
    void OnSpawnPlayer(const UDPEvent& event);
    void OnUpdatePosAndRot(const UDPEvent& event);
    void OnUpdatePlayerDamage(const UDPEvent& event);
    void OnUpdateAnim(const UDPEvent& event);
    void OnUserDisconnected(const UDPEvent& event);

    bool isHost() const { return udpClient && udpClient->serverRunning; }
    /// The own fighter's health (100 outside a game).
    int health() const;
    const Discovery& discovery() const { return client_.discovery(); }

  private:
    struct Arrival {
        std::string id;
        std::string name;
        engine::Vec3 position{0.0f};
        int look = 0;
    };
    bool Accept(const UDPEvent& event, const MessageKind& kind);
    /// The fighter under `id`; null, with one line the first time for that id, when none.
    PlayerController* FighterOf(const UDPEvent& event, const MessageKind& kind,
                                std::string_view id);
    std::optional<Arrival> ReadArrival(const UDPEvent& event, const MessageKind& kind);
    PlayerController& CreateFighter(const Arrival& arrival, bool local);
    /// Just after the own join, an arrival on top of the own fighter sends it to the freest
    /// spawn point: the join picked its point before it knew who stands where.
    void StepAsideFrom(const engine::Vec3& arrived);
    void MakeCamera(PlayerController& own);
    /// Every fighter and the camera gone, discovery anew, the lobby.
    void ClearGame();
    /// Sends the leave once per copy wanted; nothing without an own fighter.
    void EmitDisconnect(int copies);
    /// The wait for the answer to join attempt `attempt`.
    engine::Routine WaitAnswer(unsigned attempt);
    /// The watch after each ping step in game: too many unanswered pings end the game.
    void AfterPingStep();
    void ShowAlert(std::string_view text) const;
    void SetStatusText(std::string_view text) const;
    void ShowMessage(const std::string& text) const;
    std::string NameOf(std::string_view id) const;
    const PlayerController* OwnFighter() const;
    /// "moves: sent N, taken M" to the log: N counts the moves sent while another fighter
    /// stood here, which the server relays to someone.
    void LogMoves() const;
    void PublishProbes();

    GameClient client_;
    FighterRoster* roster_ = nullptr;
    /// Ids already logged as unknown, so a stream of relays for one writes one line.
    std::set<std::string, std::less<>> unknownIds_;
    std::vector<std::pair<std::string, std::string>> namesById_;
    unsigned joinAttempt_ = 0;  // the latest join's number
    double joinedAt_ = 0.0;     // the world's time of the own fighter's making
    std::string fields_;        // the field text being sent, reused
    std::uint64_t movesSent_ = 0;
    std::uint64_t movesSentAlone_ = 0;
    std::uint64_t movesTaken_ = 0;
    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace GangFighter
