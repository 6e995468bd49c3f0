#pragma once
// The discovery pair that every game speaks: a client's PING and the server's PONG to its
// sender, with the same texts everywhere, each followed by the game's tag (GameTag.h). Each
// game's message table names these rather than spelling them again.
#include <cstddef>
#include <string_view>

#include "UDPEvent.h"
#include "WireMessage.h"

class UDPComponent;

namespace DiscoveryMessages {

inline constexpr MessageKind kPing{"PING", 1};  // 1: kPingText, then the game's tag
inline constexpr MessageKind kPong{"PONG", 1};  // 1: kPongText, then the server's game tag
inline constexpr std::string_view kPingText = "ping!!!!";
inline constexpr std::string_view kPongText = "pong!!!";
/// Position of the text in both messages (piece 0 is the name).
inline constexpr std::size_t kTextField = 1;

}  // namespace DiscoveryMessages

/// How a game server took a PING.
enum class PingAnswer { Answered, NoSender, OtherGame };

/// A game server's answer to a PING: logs "receive ping from game client" and, when the PING
/// is for this game (tagged `gameTag` or untagged), sends "PONG:pong!!!:<gameTag>" to its
/// sender and logs "[INFO] PONG message sended to connected player". A PING without a sender
/// (one that reached the client half) cannot be answered; the caller logs drops in its words.
PingAnswer AnswerPing(UDPComponent& udp, const UDPEvent& event, std::string_view gameTag);

/// Sends a PING of the game `gameTag` from the client half.
void SendPing(UDPComponent& udp, std::string_view gameTag);
