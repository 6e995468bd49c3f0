#pragma once
// The server of one shooter game for two players, on the host: tells each joiner where it
// stands and whom to show, relays moves, jumps and animations, and alone decides damage and
// death. The first two records play; later joiners get their answer and every relay to all,
// but are shown to nobody and can hit nobody.
//
// Who may send what: a move, jump, animation or respawn counts only from the endpoint recorded
// for its id; a hit only from one of the two players against the other; a leave from its own
// record's endpoint or from this device. A death ends the round for every record until it
// respawns, so one round has one death. Anything else is dropped with one line and changes
// nothing.
#include <functional>
#include <string>
#include <string_view>

#include "Component.h"
#include "DropLog.h"
#include "IPEndPoint.h"
#include "PlayerTable.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"
#include "shooter2d/ShooterMessages.h"

namespace Shooter2D {

class ShooterServer : public engine::Component {
  public:
    /// One joined player.
    struct Client {
        std::string id;        // the player id of its JOIN_GAME, the record's key
        std::string name;      // as the lobby cleaned it
        std::string avatar;    // "0" to "4"
        std::string position;  // the last position text, as received
        std::string rotation;  // the last rotation text, as received
        std::string animation;
        int kills = 0;  // set to 0 at a death; nothing raises it
        int health = kMaxHealth;
        int maxHealth = kMaxHealth;
        bool isDead = false;  // from the fatal hit until the next respawn
        float timeOut = 0.0f;
        /// Where the player's JOIN_GAME came from; every message to the player goes there.
        IPEndPoint remoteEP;
        /// "0" for the first record, "1" after: where it stands, at its join and every respawn.
        std::string spawnPoint;
        /// False from a death (anyone's) until this record respawns: no hit counts against it.
        bool inRound = true;
    };

    static engine::Ref<ShooterServer> instance;
    static constexpr std::size_t kPlayersPerGame = 2;

    /// The endpoint of this component's own object.
    engine::Ref<UDPComponent> udpClient;
    bool tryCreateServer = false;
    bool waitingAnswer = false;
    /// Records after the last accepted join; not lowered when the table empties.
    int onlinePlayers = 0;
    float maxTimeOut = 0.0f;
    /// Joined players in join order: the first two play.
    PlayerTable<Client> connectedClients;
    float cont = 0.0f;

    /// Shows a text to this device's player (the screens' alert dialog), set by the scene;
    /// unset, the text goes to the log.
    std::function<void(const std::string&)> showAlert;
    /// Whether discovery has found another device's server (the network manager's
    /// serverFound), set by the scene; unset reads as false.
    std::function<bool()> serverFoundElsewhere;

    void Awake() override;

    /// The play control's way to host: opens the server half unless there is no network, a
    /// server already answers or this one runs.
    void CreateServer();
    /// The host leaving: its own leave message would never be dispatched, so the server tells
    /// the players itself right before the endpoint closes its server half.
    void EmitHostLeaving();
    /// Forgets every record, as a seated player's leave does: the next join is the first.
    void EmptyTable();

    void OnReceivePing(const UDPEvent& event);
    void OnReceiveJoinGame(const UDPEvent& event);
    void OnReceiveRespawn(const UDPEvent& event);
    void OnReceivePosAndRot(const UDPEvent& event);
    void OnReceiveJump(const UDPEvent& event);
    void OnReceiveAnimation(const UDPEvent& event);
    void OnReceiveDamage(const UDPEvent& event);
    void OnReceiveDisconnect(const UDPEvent& event);

    const Client* FindClient(std::string_view id) const { return connectedClients.Find(id); }
    /// Whether a record is one of the game's two players.
    bool IsSeated(const Client& record) const;
    /// Datagrams dropped so far, each with one line.
    int droppedCount() const { return drops_.count(); }

  private:
    void EmitResponse(const Client& client, const IPEndPoint& endpoint);
    void EmitPlayersToPlayer(const Client& client, const IPEndPoint& endpoint);
    void EmitPlayerInBroadcast(const Client& client);
    void EmitRespawnPlayer(const Client& client, const IPEndPoint& endpoint);
    void BroadcastEmitPlayerPosAndRot(const Client& client);
    void BroadcastEmitPlayerJump(const Client& client);
    void EmitTargetDeathInBroadcast(const Client& target);
    void EmitTargetDamageInBroadcast(const Client& target);

    /// A join's or respawn's name and avatar, checked: the avatar index, or none with one drop
    /// line.
    bool CheckPlayerFields(const UDPEvent& event, const MessageKind& kind);
    /// The record named by field 1 when the datagram comes from its endpoint; null otherwise,
    /// with one drop line.
    Client* RecordOfSender(const UDPEvent& event, std::string_view what);
    bool CheckFields(const UDPEvent& event, const MessageKind& kind);
    /// message_ to one record, or to every record but `skipped` (null: all), in copies: one
    /// lost datagram of these would leave a device without a player or a result.
    void SendOneOff(const IPEndPoint& to);
    void SendOneOffToAllBut(const Client* skipped);
    void Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
              DropKind kind = DropKind::Malformed);
    void PublishProbes();

    std::string message_;  // the text being sent, reused so that relays allocate nothing
    DropLog drops_{"[ShooterServer] "};
    engine::ProbeHandle recordsProbe_;
    engine::ProbeHandle droppedProbe_;
};

}  // namespace Shooter2D
