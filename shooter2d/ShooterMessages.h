#pragma once
// The shooter's messages, declared once for ShooterServer and ShooterNetworkManager: each name
// with the number of fields it needs after it, where each field sits (piece 0 is the name), the
// fixed texts, and the readings both sides apply to a peer's fields. Client-to-server messages
// go by broadcast to the server port; server-to-client messages go to one player's endpoint at a
// time. No name is handled by both sides, since both share one handler table.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "PoseText.h"
#include "SessionMessages.h"
#include "UDPEvent.h"
#include "WireMessage.h"

namespace Shooter2D {

// The wire helpers, as the game's own names.
using ::MessageKind;
using namespace Wire;

namespace Messages {

// Discovery and the leave, as every game speaks them; the join and its answer carry more here.
using SessionMessages::kDisconnect;  // 1: the leaver's id, 2: host flag
using SessionMessages::kHostFlagFalse;
using SessionMessages::kHostFlagField;  // disconnect, USER_DISCONNECTED
using SessionMessages::kHostFlagTrue;
using SessionMessages::kPing;              // 1: its text, then the tag
using SessionMessages::kPong;              // 1: its text, then the tag
using SessionMessages::kUserDisconnected;  // 1: the leaver's id, 2: host flag

/// Added after the fields of PING, PONG and JOIN_GAME, so the shooter never mixes with another
/// game on the network.
inline constexpr std::string_view kGameTag = "shooter";

// Client to server.
/// 1: player id, 2: player name, 3: avatar index; then the tag.
inline constexpr MessageKind kJoinGame{"JOIN_GAME", 3};
/// 1: player id, 2: player name, 3: avatar index; Play after a game over.
inline constexpr MessageKind kRespawn{"RESPAWN", 3};
/// 1: player id, 2: position x;y;z, 3: rotation x;y;z;w.
inline constexpr MessageKind kPosAndRot{"POS_AND_ROT", 3};
inline constexpr MessageKind kJump{"JUMP", 1};            // 1: player id
inline constexpr MessageKind kAnimation{"ANIMATION", 2};  // 1: player id, 2: trigger name
/// 1: id of the player the sender's bullet hit. Sent once per hit: two hits in a second read
/// alike, so this one never goes in copies.
inline constexpr MessageKind kDamage{"DAMAGE", 1};

// Server to client.
/// 1: id, 2: name, 3: avatar, 4: spawn point index; to the joiner.
inline constexpr MessageKind kJoinSuccess{"JOIN_SUCCESS", 4};
/// 1: id, 2: name, 3: avatar, 4: spawn point index; another player to show.
inline constexpr MessageKind kSpawnPlayer{"SPAWN_PLAYER", 4};
/// 1: id, 2: name, 3: avatar, 4: spawn point index; to the player who respawns.
inline constexpr MessageKind kRespawnPlayer{"RESPAWN_PLAYER", 4};
/// 1: id, 2: position, 3: rotation, both exactly as POS_AND_ROT gave them.
inline constexpr MessageKind kUpdatePosAndRot{"UPDATE_POS_AND_ROT", 3};
inline constexpr MessageKind kUpdateJump{"UPDATE_JUMP", 1};  // 1: id
/// 1: id, 2: trigger name as received.
inline constexpr MessageKind kUpdatePlayerAnimator{"UPDATE_PLAYER_ANIMATOR", 2};
inline constexpr MessageKind kGameOver{"GAME_OVER", 1};  // 1: id of the player who died
/// 1: id of the player hit, 2: that player's health as a decimal integer.
inline constexpr MessageKind kUpdatePlayerDamage{"UPDATE_PLAYER_DAMAGE", 2};

// Field positions.
inline constexpr std::size_t kIdField = 1;  // every message but PING and PONG
// JOIN_GAME, RESPAWN, JOIN_SUCCESS, SPAWN_PLAYER, RESPAWN_PLAYER.
inline constexpr std::size_t kNameField = 2;
inline constexpr std::size_t kAvatarField = 3;
inline constexpr std::size_t kSpawnPointField = 4;  // JOIN_SUCCESS, SPAWN_PLAYER, RESPAWN_PLAYER
inline constexpr std::size_t kPositionField = 2;    // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kRotationField = 3;    // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kTriggerField = 2;     // ANIMATION, UPDATE_PLAYER_ANIMATOR
inline constexpr std::size_t kTargetField = 1;      // DAMAGE, UPDATE_PLAYER_DAMAGE, GAME_OVER
inline constexpr std::size_t kHealthField = 2;      // UPDATE_PLAYER_DAMAGE
inline constexpr std::size_t kPositionComponents = PoseText::kPositionComponents;
inline constexpr std::size_t kRotationComponents = PoseText::kRotationComponents;

// Field values.
inline constexpr std::string_view kSpawnPointFirst = "0";   // the first record's
inline constexpr std::string_view kSpawnPointSecond = "1";  // every later record's
inline constexpr std::string_view kTriggerIdle = "OnIdle";
inline constexpr std::string_view kTriggerRun = "OnRun";
inline constexpr std::string_view kTriggerShoot = "OnShoot";
/// Played on a device when UPDATE_PLAYER_DAMAGE arrives; never on the wire.
inline constexpr std::string_view kTriggerDamage = "OnDamage";

}  // namespace Messages

// The rules the messages carry.
inline constexpr int kMaxHealth = 100;
inline constexpr int kDamagePerHit = 10;
inline constexpr std::string_view kDefaultPlayerName = "Player";
inline constexpr std::size_t kMaxPlayerName = 16;

// The system's texts.
inline constexpr std::string_view kTextWin = "YOU WIN!!!";
inline constexpr std::string_view kTextLose = "YOU LOSE!!!";
/// The server's alert when there is no network to host on.
inline constexpr std::string_view kTextNoWifiServer = "PLEASE CONNECT TO A WIFI NETWORK";
/// The lobby's alert and status line without a network.
inline constexpr std::string_view kTextNoWifi = "Please Connect to Wifi Hotspot";
inline constexpr std::string_view kTextServerRunning = "------- server is running -------";

/// The characters a name may carry: printable ASCII without ':' (a ':' would shift every later
/// field), the first kMaxPlayerName such characters; may be empty.
std::string NameCharacters(std::string_view typed);
/// The name a player's typing gives: NameCharacters, or "Player" when nothing is left.
std::string CleanPlayerName(std::string_view typed);

/// Whether a trigger name is one a fighter sends (OnIdle, OnRun, OnShoot).
bool IsRelayedTrigger(std::string_view trigger);

// Positions and rotations read as every game reads them.
using PoseText::PositionProblem;
using PoseText::ReadPosition;
using PoseText::ReadRotation;
using PoseText::RotationProblem;

}  // namespace Shooter2D
