#include "CommandLine.h"

#include <charconv>

namespace lanarcade {
namespace {

// Accepts only a decimal number that fills the whole text. from_chars ignores the locale that main
// sets, takes no leading space or plus sign, and reports an error for an empty text or a number
// too large for int. The ptr check refuses leftovers: "12x" stops at the x and returns false
// although out already holds 12, so out counts only when the result is true.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
    return "Usage: lanarcade [options]\n"
           "       lanarcade scan [--seconds N] [--interface NAME|ADDRESS] [--server ADDRESS]\n"
           "\n"
           "Plays small multiplayer games on one local network. With no options it opens the\n"
           "launcher in a window.\n"
           "\n"
           "Options:\n"
           "  --game NAME              open a game directly (ping, cubes, tictac, pool, shooter, brawler)\n"
           "  --scene NAME             open a test scene: playground\n"
           "  --headless               run without a window or sound device\n"
           "  --offscreen              render without a display (screenshots in CI)\n"
           "  --scenario FILE          follow an automation scenario (docs/scenarios.md);\n"
           "                           with -, the lines of standard input as they arrive,\n"
           "                           until its end\n"
           "  --interface NAME|ADDR    the network interface or address to play on\n"
           "                           (also LANARCADE_INTERFACE)\n"
           "  --server ADDRESS         send to this server instead of broadcasting\n"
           "                           (also LANARCADE_SERVER)\n"
           "  --size WxH               window or offscreen size (default 1280x720)\n"
           "  --fullscreen             start in fullscreen\n"
           "  --frames N               stop after N frames\n"
           "  --screenshot FILE        write a PNG of the last frame\n"
           "  --log-prefix TEXT        put TEXT before every log line\n"
           "  --help                   show this text\n"
           "  --version                show the version\n"
           "\n"
           "The launcher's Settings are kept in $XDG_CONFIG_HOME/lanarcade/settings.ini\n"
           "(~/.config/lanarcade/settings.ini); the options and variables above win over them.\n"
           "\n"
           "scan: broadcasts the games' PING for a few seconds and lists every server that\n"
           "answers, with its address and round-trip time.\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    size_t i = 0;
    if (!args.empty() && args[0] == "scan") {
        cl.mode = CommandLine::Mode::Scan;
        i = 1;
    }
    // Moves i onto the option's value, so the loop's own increment then steps past it. When the
    // option is the last argument it returns null with error set, and each caller gives up at
    // once.
    auto value = [&](const std::string& option) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad argument later on still fails, and of several
            // mode options the last one wins.
            cl.mode = CommandLine::Mode::Help;
        } else if (a == "--version") {
            cl.mode = CommandLine::Mode::Version;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--offscreen") {
            cl.offscreen = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--game") {
            if (!(v = value(a))) return std::nullopt;
            cl.game = *v;
        } else if (a == "--scene") {
            if (!(v = value(a))) return std::nullopt;
            cl.scene = *v;
        } else if (a == "--scenario") {
            if (!(v = value(a))) return std::nullopt;
            cl.scenario = *v;
        } else if (a == "--interface") {
            if (!(v = value(a))) return std::nullopt;
            cl.networkInterface = *v;
        } else if (a == "--server") {
            if (!(v = value(a))) return std::nullopt;
            cl.serverAddress = *v;
        } else if (a == "--screenshot") {
            if (!(v = value(a))) return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--log-prefix") {
            if (!(v = value(a))) return std::nullopt;
            cl.logPrefix = *v;
        } else if (a == "--frames") {
            if (!(v = value(a))) return std::nullopt;
            // 0 is the field's default and means no frame limit, so it is refused as an explicit
            // value.
            if (!ParseInt(*v, cl.frames) || cl.frames < 1) {
                error = "--frames needs a positive whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!(v = value(a))) return std::nullopt;
            int seconds = 0;
            if (!ParseInt(*v, seconds) || seconds < 1 || seconds > 60) {
                error = "--seconds needs a whole number from 1 to 60, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.scanSeconds = seconds;
        } else if (a == "--size") {
            if (!(v = value(a))) return std::nullopt;
            // Splits at the first x: in "1280x720" it is at index 4, giving "1280" and "720". In
            // "800x600x2" the second part is "600x2", which ParseInt refuses. The npos test must
            // come first, since both substr calls rely on a found x. Each side must lie between 64
            // and 8192.
            const size_t x = v->find('x');
            if (x == std::string::npos || !ParseInt(v->substr(0, x), cl.width) ||
                !ParseInt(v->substr(x + 1), cl.height) || cl.width < 64 || cl.height < 64 ||
                cl.width > 8192 || cl.height > 8192) {
                error = "--size needs WIDTHxHEIGHT such as 1280x720, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!cl.game.empty() && !cl.scene.empty()) {
        error = "--game and --scene each open the first scene: give one of them";
        return std::nullopt;
    }
    return cl;
}

}  // namespace lanarcade
