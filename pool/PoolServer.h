#pragma once
// The server of one eight-ball game for two players, on the host: pairs the first two players
// who join (solids and the first shot, then stripes), relays the shooter's cue and force and the
// host's ball positions, keeps the first ball pocketed in each shot, decides every next shooter
// and announces the winner. Later joiners watch.
//
// Who may send what: the host's own player (the record that joined from this device's own
// client half) reports balls, pockets and settled shots; the current shooter moves the cue and
// strikes once per turn; a seated player concedes; a leave counts from its own record's endpoint
// or from this device. Anything else is dropped with one line and changes nothing.
#include <bitset>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Component.h"
#include "DropLog.h"
#include "IPEndPoint.h"
#include "PlayerTable.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"
#include "pool/PocketedCounters.h"
#include "pool/PoolMessages.h"

namespace PoolServerModule {

class PoolServer : public engine::Component {
  public:
    /// One joined device.
    struct Client {
        std::string id;    // the player id of its JOIN_GAME, the record's key
        std::string type;  // "solid" for the first player, "stripe" for the second, "" after
        int score = 0;     // balls of this record's group pocketed in this game
        glm::vec3 position{0.0f};  // the last cue position it reported, as (x, 0, z)
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the last cue rotation, normalised
        float timeOut = 0.0f;                        // 0 whenever it reports its cue
        /// Where the player's JOIN_GAME came from; every message to the player goes there.
        IPEndPoint remoteEP;
    };

    static engine::Ref<PoolServer> instance;
    static constexpr std::size_t kPlayersPerGame = 2;

    /// The endpoint of this component's own object.
    engine::Ref<UDPComponent> udpClient;
    /// Records after the last accepted join.
    int onlinePlayers = 0;
    std::string playerOne;      // solids
    std::string playerTwo;      // stripes
    std::string currentPlayer;  // whose shot it is
    /// Joined devices in join order: the first two play.
    PlayerTable<Client> connectedClients;
    /// The first ball the shooter pocketed since the last turn change (number as received),
    /// keyed by currentPlayer: at most one entry.
    std::map<std::string, std::string, std::less<>> ballsPocketed;

    /// The host's game flow's counters, set by the scene; while it is unset or gives null the
    /// server counts in its own.
    std::function<Pool::PocketedCounters*()> sharedCounters;
    /// Shows a text to this device's player (the screens' alert dialog), set by the scene;
    /// unset, the text goes to the log.
    std::function<void(const std::string&)> showAlert;

    void Awake() override;

    /// A screen control's way to host: opens the server half unless there is no network or it
    /// runs already.
    void CreateServer();
    /// The host leaving: its own leave message would never be dispatched, so the server tells
    /// the players itself right before the endpoint closes its server half.
    void EmitHostLeaving();

    void OnReceivePing(const UDPEvent& event);
    void OnReceiveJoinGame(const UDPEvent& event);
    void OnReceiveChangeTurn(const UDPEvent& event);
    void OnReceiveCuePosAndRot(const UDPEvent& event);
    void OnReceiveBallPos(const UDPEvent& event);
    void OnReceiveCueForce(const UDPEvent& event);
    void OnReceiveDestroyBall(const UDPEvent& event);
    void OnReceiveGameOver(const UDPEvent& event);
    void OnReceiveDisconnect(const UDPEvent& event);

    /// The counters in use: the game flow's, or the server's own.
    Pool::PocketedCounters& counters();
    /// Two players are seated and no end has come since START_GAME.
    bool gameRunning() const { return gameRunning_; }
    const Client* FindClient(std::string_view id) const { return connectedClients.Find(id); }
    /// Datagrams dropped so far, each with one line.
    int droppedCount() const { return drops_.count(); }
    /// Every end of a game: no records, no shot, counters from zero.
    void EndGame();

  private:
    /// JOIN_SUCCESS to the first player.
    void EmitResponse(const Client& joiner);
    /// Clean counters and shot state, then START_GAME to every record.
    void EmitStartGameInBroadcast();
    void ResetShot();
    /// GAME_OVER with the winning group to every record, then the end.
    void AnnounceWinner(Pool::BallGroup winner);

    /// The record named by field 1 when the datagram comes from its endpoint; null otherwise,
    /// with one drop line.
    Client* RecordOfSender(const UDPEvent& event, std::string_view what);
    /// The same, for a game that runs, and only for the host's own player.
    Client* HostPlayerOfSender(const UDPEvent& event, std::string_view what);
    /// The same, for a game that runs, and only for the current shooter.
    Client* ShooterOfSender(const UDPEvent& event, std::string_view what);
    bool IsSeated(const Client& record) const;
    Pool::BallGroup GroupOf(std::string_view id) const;
    /// The turn to the other seated player.
    void PassTurn();
    bool CheckFields(const UDPEvent& event, const MessageKind& kind);
    void SendToEveryRecord(std::string_view logLine);
    /// message_ to every record but `skipped`, in copies: one lost datagram of a one-off
    /// message would stall the game.
    void SendOneOff(const Client* skipped);
    void Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
              DropKind kind = DropKind::Malformed);
    void PublishProbes();

    std::string message_;  // the text being sent, reused so that relays allocate nothing
    DropLog drops_{"[PoolServer] "};
    Pool::PocketedCounters ownCounters_;
    std::bitset<Pool::kLastBall + 1> pocketedThisGame_;
    bool gameRunning_ = false;
    bool forceTaken_ = false;  // the shooter struck this turn
    engine::ProbeHandle recordsProbe_;
    engine::ProbeHandle droppedProbe_;
    engine::ProbeHandle shooterProbe_;
};

}  // namespace PoolServerModule
