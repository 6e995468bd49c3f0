#pragma once
// The server of one brawler game, on the host: any number of players. It tells each joiner
// where it stands and which fighters exist, relays every fighter's place and animation to the
// others, keeps a health count per player that each reported hit lowers, and tells everyone
// when a player leaves, goes silent or the host quits.
//
// Who may send what: a move, animation or leave counts only from the endpoint recorded for its
// id; a hit only when its attacker is the sender's own record and its target another record.
// Anything else, and any field that is not what it claims, is dropped with one line and changes
// nothing. A leave's host flag is the server's own knowledge, never the leaver's claim.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "DropLog.h"
#include "IPEndPoint.h"
#include "PlayerTable.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "automation/Probe.h"
#include "brawler/BrawlerMessages.h"

namespace GangServer {

class UDPServer : public engine::Component {
  public:
    /// One joined player.
    struct Client {
        std::string id;        // the player id of its JOIN, the record's key
        std::string name;      // cleaned as the name field cleans it
        std::string position;  // the last position text, as received
        std::string rotation;  // the last rotation text, as received
        std::string animation;
        int character_index = 0;  // 0 to 2
        int kills = 0;            // nothing raises it
        int health = GangFighter::kMaxHealth;
        /// Seconds since the player's endpoint last sent a message of the game, as of the
        /// last frame.
        float timeOut = 0.0f;
        /// Where the player's JOIN came from; every message to the player goes there.
        IPEndPoint remoteEP;
        /// When the player's endpoint last sent a message of the game (the world's clock).
        double lastHeard = 0.0;
    };

    static engine::Ref<UDPServer> instance;
    /// A record whose endpoint sent nothing for this long goes.
    static constexpr double kSilenceSeconds = GangFighter::kSilenceSeconds;
    /// A device told that its id has no record is told again at most this often.
    static constexpr double kUnknownAnswerSeconds = 1.0;

    /// The endpoint of this component's own object.
    engine::Ref<UDPComponent> udpClient;
    /// Records after the last accepted join; not lowered when a record goes.
    int onlinePlayers = 0;
    float maxTimeOut = 0.0f;
    /// Joined players in join order.
    PlayerTable<Client> connectedClients;
    float cont = 0.0f;

    // What the scene sets; each may stay unset.
    /// Shows a text in the screens' alert dialog; unset, the text goes to the log.
    std::function<void(const std::string&)> showAlert;
    /// Whether discovery has found a server (the network manager's serverFound); unset reads
    /// as false.
    std::function<bool()> serverFoundElsewhere;
    /// Copies the new-game screen's host name into the join screen's login name.
    std::function<void()> copyHostNameToLogin;
    /// The network manager's join (NetworkManager::EmitJoin).
    std::function<void()> emitJoin;
    /// This device's own player id (the network manager's myId): names the host in its leave
    /// when its record went before the server half closes.
    std::function<std::string()> ownPlayerId;

    void Awake() override;
    /// Removes the records that went silent.
    void Update() override;

    /// The start control of the new-game screen: opens the server half unless there is no
    /// network or another device's server answers, then joins this device's own player.
    void CreateServer();
    /// The host leaving: its own leave message would never be dispatched, so the server tells
    /// the players itself right before the endpoint closes its server half.
    void EmitHostLeaving();
    /// Forgets every record.
    void EmptyTable();

    void OnReceivePing(const UDPEvent& event);
    void OnReceiveJoin(const UDPEvent& event);
    void OnReceivePosAndRot(const UDPEvent& event);
    void OnReceiveDamage(const UDPEvent& event);
    void OnReceiveAnimation(const UDPEvent& event);
    void OnReceiveDisconnect(const UDPEvent& event);

    const Client* FindClient(std::string_view id) const { return connectedClients.Find(id); }
    /// Datagrams dropped so far, each with one line.
    int droppedCount() const { return drops_.count(); }

  private:
    void EmitResponse(const Client& client, const IPEndPoint& endpoint);
    void EmitPlayersToPlayer(const Client& client, const IPEndPoint& endpoint);
    void EmitPlayerInBroadcast(const Client& client);
    void BroadcastEmitPlayerPosAndRot(const Client& client);
    void EmitTargetDamageInBroadcast(const Client& attacker, const Client& target);
    /// USER_DISCONNECTED of `leaver` with `hostFlag` to every other record, in copies; then the
    /// record goes.
    void EmitLeaveAndRemove(const Client& leaver, std::string_view hostFlag);

    /// The record named by field 1 when the datagram comes from its endpoint; null otherwise,
    /// with one drop line.
    Client* RecordOfSender(const UDPEvent& event, std::string_view what);
    bool CheckFields(const UDPEvent& event, const MessageKind& kind);
    /// A complete move of an id without a record from an endpoint without one: a device the
    /// server forgot (silence) that still plays. It is told the game has gone, once a second.
    void AnswerForgotten(const UDPEvent& event);
    /// message_ to one endpoint, in copies: one lost datagram of these would leave a device
    /// without a fighter or with a ghost.
    void SendOneOff(const IPEndPoint& to);
    void SendOneOffToAllBut(const Client* skipped);
    void Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
              DropKind kind = DropKind::Malformed);
    void Heard(Client& record) const;
    double Now() const;
    void PublishProbes();

    struct Answered {
        IPEndPoint to;
        double at;
    };

    std::string message_;  // the text being sent, reused so that relays allocate nothing
    DropLog drops_{"[BrawlerServer] "};
    std::vector<Answered> answered_;  // forgotten devices told lately, bounded
    double lastUpdate_ = 0.0;
    engine::ProbeHandle recordsProbe_;
    engine::ProbeHandle droppedProbe_;
};

}  // namespace GangServer
