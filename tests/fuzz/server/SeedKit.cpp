#include "SeedKit.h"

#include "DiscoveryMessages.h"

namespace serverfuzz {

std::vector<Seed> DiscoverySeeds(std::string_view gameTag) {
    using DiscoveryMessages::kPing;
    using DiscoveryMessages::kPingText;
    using DiscoveryMessages::kPong;
    using DiscoveryMessages::kPongText;

    const std::string ping = Text(kPing, kPingText, gameTag);
    Seed burst{"ping_burst", {}};
    for (std::uint8_t sender = 0; sender < kSenders.size(); ++sender) {
        burst.datagrams.push_back(From(sender, ping));
        // With no frame after them the PINGs pile up in the queue. Only the last sender's gets a
        // frame, set below, so all eight are waiting when it runs.
        burst.datagrams.back().control.framesAfter = 0;  // all in one frame
    }
    burst.datagrams.back().control.framesAfter = 1;

    return {
        Alone("ping", ping),
        Alone("ping_untagged", Text(kPing, kPingText)),
        Alone("ping_other_game", Text(kPing, kPingText, kOtherGameTag)),
        {"ping_from_host", {From(kHost, ping)}},
        burst,
        Alone("pong", Text(kPong, kPongText, gameTag)),
        Stretched(Alone("ping", Text(kPing, kPingText) + ":")),
    };
}

std::vector<Seed> JoiningGameSeeds(const MessageKind& joinGame, std::string_view gameTag,
                                   const std::vector<Seed>& own) {
    const JoinText join = [&joinGame](std::string_view id, std::optional<std::string_view> tag) {
        return tag ? Text(joinGame, id, *tag) : Text(joinGame, id);
    };
    return JoiningGameSeeds(join, gameTag, own);
}

std::vector<Seed> JoiningGameSeeds(const JoinText& join, std::string_view gameTag,
                                   const std::vector<Seed>& own) {
    std::vector<Seed> seeds = DiscoverySeeds(gameTag);
    seeds.push_back(Alone("join", join(kIdB, gameTag)));
    seeds.push_back(Alone("join_untagged", join(kIdB, std::nullopt)));
    seeds.push_back(Alone("join_other_game", join(kIdB, kOtherGameTag)));
    seeds.insert(seeds.end(), own.begin(), own.end());
    seeds.push_back(Stretched(
        {"huge_id", {From(kHost, join(kIdA, gameTag)), From(kPlayerB, join(kIdB, std::nullopt))}}));
    return seeds;
}

}  // namespace serverfuzz
