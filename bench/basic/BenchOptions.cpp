/*
 * Turns the argument list into a BenchOptions in a single pass from left to right, starting from
 * the struct's defaults. Each option overwrites its fields, so the later of two that touch the
 * same field wins. Every mistake goes through Usage, which ends the process, so the caller only
 * ever gets options that passed the checks. Whether --serve stands alone is decided after the
 * pass, when all the arguments are known.
 */
#include "BenchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ListArguments.h"
#include "TestAddresses.h"

namespace relaybench {
namespace {

using benchcommon::ParseNumber;
using benchcommon::SplitList;

// Never returns, which is what lets the callers dereference an optional right after the check that
// calls this.
[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "cubes_relay_bench: %s\n"
                 "usage: cubes_relay_bench [--players 16,32,...] [--relays basic,batching,naive]\n"
                 "       [--window SECONDS] [--cpu K] [--max-seconds SECONDS] [--quick]\n"
                 "       [--remote ADDRESS:PORT]\n"
                 "       cubes_relay_bench --hold basic|batching|naive PLAYERS SECONDS\n"
                 "       [--remote ADDRESS:PORT]\n"
                 "       cubes_relay_bench --serve ADDRESS:PORT [--cpu K] [--max-seconds SECONDS]\n"
                 "ADDRESS: on 127/8, or on the test subnet of a test host (LAN_SUBNET)\n",
                 problem.c_str());
    std::exit(2);
}

// `option` only serves the message. An address that parses can still be turned down:
// RefusedDestination gives the reason as text, empty when there is none.
sockaddr_in TestEndpoint(std::string_view option, std::string_view text) {
    const auto endpoint = ParseEndpoint(text);
    if (!endpoint)
        Usage(std::string(option) + " needs ADDRESS:PORT, got \"" + std::string(text) + "\"");
    if (const std::string refused = RefusedDestination(*endpoint); !refused.empty())
        Usage(std::string(option) + " " + std::string(text) + ": " + refused);
    return *endpoint;
}

}  // namespace

BenchOptions ParseBenchOptions(int argc, char** argv) {
    BenchOptions options;
    bool loadOptions = false;  // options that only a benchmark run takes, not --serve
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Takes the next argument and moves `i` onto it, so the loop does not read it again as an
        // option. Each call consumes one more, so call it exactly once per value.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size()) Usage(std::string(arg) + " needs a value");
            return args[++i];
        };
        // The three options that --serve accepts or is. Anything else marks the run as one that
        // chooses a load, --remote included.
        const bool forLoad = arg != "--serve" && arg != "--cpu" && arg != "--max-seconds";
        loadOptions = loadOptions || forLoad;
        if (arg == "--players") {
            // A list replaces the defaults and does not add to them; given twice, the last list
            // stands.
            options.players.clear();
            for (std::string_view item : SplitList(value())) {
                const auto n = ParseNumber<int>(item);
                if (!n || *n < 2 || *n > 1000) Usage("player counts go from 2 to 1000");
                options.players.push_back(*n);
            }
        } else if (arg == "--relays") {
            options.relays.clear();
            for (std::string_view item : SplitList(value())) {
                const auto kind = ParseRelay(item);
                if (!kind) Usage("no relay named \"" + std::string(item) + "\"");
                options.relays.push_back(*kind);
            }
        } else if (benchcommon::IsRunOption(arg)) {
            const std::string problem = benchcommon::ReadRunOption(
                arg, value(), {options.windowSeconds, options.maxSeconds, options.cpu});
            if (!problem.empty()) Usage(problem);
        } else if (arg == "--quick") {
            // Sets the fields at this point of the line only: "--quick --players 8" measures 8
            // players, "--players 8 --quick" measures 4.
            options.players = {4};
            options.windowSeconds = 0.3;
            options.warmUpSeconds = 0.2;
        } else if (arg == "--hold") {
            options.hold = ParseRelay(value());
            if (!options.hold) Usage("--hold needs basic, batching or naive");
            // The values are read in separate statements to keep their order: kind, players,
            // seconds.
            const auto players = ParseNumber<int>(value());
            const auto seconds = ParseNumber<double>(value());
            if (!players || *players < 2 || *players > 1000 || !seconds || *seconds <= 0.0 ||
                *seconds > 120.0)
                Usage("--hold KIND PLAYERS SECONDS (2 to 1000 players, up to 120 seconds)");
            options.holdPlayers = *players;
            options.holdSeconds = *seconds;
        } else if (arg == "--serve") {
            options.serve = TestEndpoint(arg, value());
        } else if (arg == "--remote") {
            options.remote = TestEndpoint(arg, value());
        } else {
            Usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    // Checked after the loop so that the order does not matter: "--quick --serve X" is refused
    // just as "--serve X --quick" is.
    if (options.serve && loadOptions)
        Usage("--serve takes only --cpu and --max-seconds: the players' side chooses the load");
    return options;
}

}  // namespace relaybench
