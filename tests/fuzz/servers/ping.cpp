// The ping demo's server: answers every PING of its game (or untagged) with a PONG. It keeps
// no table.
#include <string>
#include <vector>

#include "SeedKit.h"
#include "ServerTarget.h"
#include "ping/PingMessages.h"
#include "ping/PingServer.h"

namespace serverfuzz {

namespace {

using PingServerModule::PingServer;

std::vector<Seed> Seeds() {
    std::vector<Seed> seeds = DiscoverySeeds(PingMessages::kGameTag);
    const std::string ping =
        Text(PingMessages::kPing, PingMessages::kPingText, PingMessages::kGameTag);
    seeds.push_back(EndingTheGame({"ping", {From(kPlayerB, ping), From(kHost, ping)}}));
    return seeds;
}

}  // namespace

const ServerTarget& FuzzedServer() {
    static const ServerTarget target{
        .name = "ping",
        .addServer = AddServer<PingServer>,
        .readRecords = {},
        .forgetRecords = {},
        .seats = 0,
        .mayEmpty = false,
        .check = {},
        .seeds = Seeds,
    };
    return target;
}

}  // namespace serverfuzz
