#pragma once
// The discovery pair that every game speaks: a client's PING and the server's PONG to its
// sender, with the same texts everywhere, so that any device finds any game's server alike.
// Each game's message table names these rather than spelling them again.
#include <cstddef>
#include <string_view>

#include "UDPEvent.h"

class UDPComponent;

namespace DiscoveryMessages {

inline constexpr std::string_view kPing = "PING";
inline constexpr std::string_view kPingText = "ping!!!!";
inline constexpr std::string_view kPong = "PONG";
inline constexpr std::string_view kPongText = "pong!!!";
/// Position of the text in both messages (piece 0 is the name).
inline constexpr std::size_t kTextField = 1;

/// The whole answer as it goes on the wire.
inline constexpr std::string_view kPongMessage = "PONG:pong!!!";
static_assert(kPongMessage.substr(0, kPong.size()) == kPong &&
                  kPongMessage[kPong.size()] == UDPEvent::Delimiter &&
                  kPongMessage.substr(kPong.size() + 1) == kPongText,
              "the PONG on the wire is its name and its text");

}  // namespace DiscoveryMessages

/// A game server's answer to a PING: logs "receive ping from game client", sends the PONG to
/// the PING's sender and logs "[INFO] PONG message sended to connected player". A PING
/// without a sender (one that reached the client half) cannot be answered: nothing is sent,
/// and false lets the caller log the drop in its own words.
bool AnswerPing(UDPComponent& udp, const UDPEvent& event);
