#pragma once
// The brawler's messages, declared once for the server (GangServer::UDPServer) and the client
// (GangFighter::NetworkManager): each name with the number of fields it needs after it, where
// each field sits (piece 0 is the name), the fixed texts and the rules the numbers carry.
// Client-to-server messages go by broadcast to the server port; server-to-client messages go
// to one player's endpoint at a time.
#include <cstddef>
#include <string_view>

#include "SessionMessages.h"
#include "UDPEvent.h"
#include "WireMessage.h"

namespace GangFighter {

// The wire helpers, as the game's own names.
using ::MessageKind;
using namespace Wire;

namespace Messages {

// Discovery and the leave, as every game speaks them.
using SessionMessages::kDisconnect;  // 1: the leaver's id, 2: host flag
using SessionMessages::kHostFlagFalse;
using SessionMessages::kHostFlagField;  // disconnect, USER_DISCONNECTED
using SessionMessages::kHostFlagTrue;
using SessionMessages::kPing;              // 1: its text, then the tag
using SessionMessages::kPong;              // 1: its text, then the tag
using SessionMessages::kUserDisconnected;  // 1: the leaver's id, 2: host flag

/// Added after the fields of PING, PONG and JOIN, so the brawler never mixes with another game
/// on the network.
inline constexpr std::string_view kGameTag = "brawler";

// Client to server.
/// 1: player id, 2: player name, 3: spawn position x;y;z, 4: look index; then the tag.
inline constexpr MessageKind kJoin{"JOIN", 4};
/// 1: player id, 2: position x;y;z, 3: rotation x;y;z;w. Every physics step.
inline constexpr MessageKind kPosAndRot{"POS_AND_ROT", 3};
/// 1: attacker's id, 2: target's id. One per target in reach at a hit test.
inline constexpr MessageKind kPhysicsDamage{"PHISICS_DAMAGE", 2};
/// 1: player id, 2: animation command. Every physics step.
inline constexpr MessageKind kAnimation{"ANIMATION", 2};

// Server to client.
/// 1: id, 2: name, 3: position as received in JOIN, 4: look index; to the joiner.
inline constexpr MessageKind kJoinSuccess{"JOIN_SUCCESS", 4};
/// 1: id, 2: name, 3: the record's last position, 4: look index; another fighter to show.
inline constexpr MessageKind kSpawnPlayer{"SPAWN_PLAYER", 4};
/// 1: id, 2: position, 3: rotation, both exactly as POS_AND_ROT gave them.
inline constexpr MessageKind kUpdatePosAndRot{"UPDATE_POS_AND_ROT", 3};
/// 1: attacker's id, 2: target's id, 3: the target's health on the server, decimal.
inline constexpr MessageKind kUpdatePlayerDamage{"UPDATE_PLAYER_DAMAGE", 3};
/// 1: id, 2: animation command as received.
inline constexpr MessageKind kUpdatePlayerAnimator{"UPDATE_PLAYER_ANIMATOR", 2};

// Field positions.
inline constexpr std::size_t kIdField = 1;             // every message but PING and PONG
inline constexpr std::size_t kNameField = 2;           // JOIN, JOIN_SUCCESS, SPAWN_PLAYER
inline constexpr std::size_t kSpawnPositionField = 3;  // JOIN, JOIN_SUCCESS, SPAWN_PLAYER
inline constexpr std::size_t kLookField = 4;           // JOIN, JOIN_SUCCESS, SPAWN_PLAYER
inline constexpr std::size_t kPositionField = 2;       // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kRotationField = 3;       // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kCommandField = 2;        // ANIMATION, UPDATE_PLAYER_ANIMATOR
inline constexpr std::size_t kAttackerField = 1;       // PHISICS_DAMAGE, UPDATE_PLAYER_DAMAGE
inline constexpr std::size_t kTargetField = 2;         // PHISICS_DAMAGE, UPDATE_PLAYER_DAMAGE
inline constexpr std::size_t kHealthField = 3;         // UPDATE_PLAYER_DAMAGE

// Animation commands a fighter sends (ANIMATION) and plays (UPDATE_PLAYER_ANIMATOR). The
// attacks begin with a lower-case letter on the wire; the triggers they set do not.
inline constexpr std::string_view kCommandWalk = "IsWalk";
inline constexpr std::string_view kCommandWalkBack = "IsWalkBack";
inline constexpr std::string_view kCommandIdle = "IsIdle";
inline constexpr std::string_view kCommandJump = "IsJump";
inline constexpr std::string_view kCommandGrab = "IsGrab";
inline constexpr std::string_view kCommandDamage = "IsDamage";
inline constexpr std::string_view kCommandDead = "IsDead";
inline constexpr std::string_view kCommandPunch = "isPunch";
inline constexpr std::string_view kCommandKick = "isKick";

}  // namespace Messages

// The rules the messages carry.
inline constexpr int kMaxHealth = 100;
inline constexpr int kDamagePerHit = 10;
inline constexpr std::size_t kMaxPlayerName = 16;
/// An empty name becomes this and three digits.
inline constexpr std::string_view kDefaultNameStem = "Fighter";
/// A record whose endpoint has sent nothing for this long leaves the table.
inline constexpr float kSilenceSeconds = 10.0f;
/// The host's leave goes out this many times before the server half closes.
inline constexpr int kHostLeaveCopies = 3;
/// A quitting client sends its disconnect this many times.
inline constexpr int kLeaveCopies = 4;

// The system's texts.
inline constexpr std::string_view kTextNoWifiServer = "PLEASE CONNECT TO A WIFI NETWORK";
inline constexpr std::string_view kTextNoWifiJoin = "PLEASE CONNECT TO ANY WIFI NETWORK";
inline constexpr std::string_view kTextServerElsewhere = "SERVER ALREADY RUNNING ON NETWORK!";
inline constexpr std::string_view kTextCouldNotStart = "COULD NOT START THE SERVER";
inline constexpr std::string_view kTextStartTheServer = "PLEASE START THE SERVER";
inline constexpr std::string_view kTextNoAnswer = "THE SERVER DID NOT ANSWER";
inline constexpr std::string_view kTextServerRunning = "------- server is running -------";
inline constexpr std::string_view kTextStartServerStatus = "PLEASE START SERVER";

}  // namespace GangFighter

namespace GangServer {
namespace Messages = GangFighter::Messages;
}  // namespace GangServer
