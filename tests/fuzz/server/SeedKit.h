#pragma once
// Building a server's seeds from its message table: message texts as the games build them,
// datagrams from the fixed senders, and the discovery seeds that every server shares.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "ServerTarget.h"
#include "WireMessage.h"

namespace serverfuzz {

/// Player ids in the form the games draw them: 17 hexadecimal digits, the 13th a 4.
inline constexpr std::string_view kIdA = "a1b2c3d4e5f64789a";
inline constexpr std::string_view kIdB = "b2c3d4e5f6a74890b";
inline constexpr std::string_view kIdC = "c3d4e5f6a7b84901c";
/// A tag that no game has.
inline constexpr std::string_view kOtherGameTag = "othergame";

/// "name:field1:field2...", as the games' BuildMessage writes it.
template <class... Fields>
std::string Text(const MessageKind& kind, const Fields&... fields) {
    std::string text;
    Wire::BuildMessage(text, kind, fields...);
    return text;
}

/// A datagram from `sender` with one frame after it.
inline Datagram From(std::uint8_t sender, std::string text) {
    return {Control{sender, 1, false, false}, std::move(text)};
}

/// A seed of one datagram from a player that has not joined.
inline Seed Alone(std::string name, std::string text) {
    return {std::move(name), {From(kPlayerB, std::move(text))}};
}

/// The same seed with its last datagram repeated up to the largest payload.
inline Seed Stretched(Seed seed) {
    seed.name += "_stretched";
    seed.datagrams.back().control.stretch = true;
    return seed;
}

/// The same seed with the game ended after its last datagram (the host's quit path).
inline Seed EndingTheGame(Seed seed) {
    seed.name += "_then_quit";
    seed.datagrams.back().control.quitAfter = true;
    return seed;
}

/// The discovery pair for a game of `gameTag`: its PING tagged, untagged and of another game,
/// PINGs from several devices in one frame, a PONG (which no server takes) and a PING of
/// 65,507 bytes.
std::vector<Seed> DiscoverySeeds(std::string_view gameTag);

/// The seeds of a game whose devices join with `joinGame` (the id, then `gameTag`): the
/// discovery seeds, the join alone (tagged, untagged and of another game), the server's `own`
/// seeds, and the host's player joined beside a second one whose id fills the largest datagram.
std::vector<Seed> JoiningGameSeeds(const MessageKind& joinGame, std::string_view gameTag,
                                   const std::vector<Seed>& own);

/// A game's join for a player id, with `tag` after its fields when there is one.
using JoinText =
    std::function<std::string(std::string_view id, std::optional<std::string_view> tag)>;

/// The same for a game whose join carries more than the id (the shooter's name and avatar).
std::vector<Seed> JoiningGameSeeds(const JoinText& join, std::string_view gameTag,
                                   const std::vector<Seed>& own);

}  // namespace serverfuzz
