#include "SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "SettingsValues.h"
#include "log/Log.h"

namespace lanarcade {
namespace {

constexpr std::string_view kSection = "lanarcade";
// A settings file is a few hundred bytes; a larger one is not ours, and is read no further.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
// The log line names this many problems and counts the rest.
constexpr std::size_t kProblemsNamed = 4;

namespace values = settings_values;

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Applies one "key = value" of the arcade's section; false with `problem` for a bad value.
// Unknown keys are fine: a newer program may have written them.
bool ApplyValue(Settings& settings, std::string_view key, std::string_view value,
                std::string& problem) {
    auto take = [&](auto parsed, auto& field) {
        if (!parsed) return false;
        field = *parsed;
        return true;
    };
    if (key == "player_name") return take(values::Name(value, problem), settings.playerName);
    if (key == "master_volume") return take(values::Volume(value, problem), settings.masterVolume);
    if (key == "sound_effects") return take(values::OnOff(value, problem), settings.soundEffects);
    if (key == "fullscreen") return take(values::OnOff(value, problem), settings.fullscreen);
    if (key == "network_interface")
        return take(values::Interface(value, problem), settings.networkInterface);
    if (key == "server_address")
        return take(values::ServerAddress(value, problem), settings.serverAddress);
    return true;
}

std::string ProblemsLine(const std::string& path, const std::vector<std::string>& problems) {
    std::string line = "settings: " + path + ": ";
    for (std::size_t i = 0; i < problems.size() && i < kProblemsNamed; ++i)
        line += (i == 0 ? "" : "; ") + problems[i];
    if (problems.size() > kProblemsNamed)
        line += "; and " + std::to_string(problems.size() - kProblemsNamed) + " more";
    return line + " (those keep their defaults)";
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes all of `text` to a new file at `path` and flushes it to the disk.
bool WriteNewFile(const std::string& path, std::string_view text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path + ": " + ErrnoText();
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + path + ": " + ErrnoText();
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = "cannot write " + path + ": " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace

std::string SettingsFilePath() {
    // The XDG rule: a relative XDG_CONFIG_HOME is ignored.
    std::filesystem::path folder = EnvironmentFolder("XDG_CONFIG_HOME");
    if (folder.empty() || !folder.is_absolute()) {
        const std::string home = EnvironmentFolder("HOME");
        if (home.empty()) return {};
        folder = std::filesystem::path(home) / ".config";
    }
    return (folder / "lanarcade" / "settings.ini").string();
}

ParsedSettings ParseSettings(std::string_view text) {
    ParsedSettings parsed;
    bool inOurSection = true;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const std::string where = "line " + std::to_string(lineNumber);
        if (line.front() == '[') {
            if (line.back() != ']') {
                parsed.problems.push_back(where + " " + values::Quoted(line) +
                                          " is not a [section]");
                inOurSection = false;
                continue;
            }
            inOurSection = Trim(line.substr(1, line.size() - 2)) == kSection;
            continue;
        }
        if (!inOurSection) continue;
        const std::size_t equals = line.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
        if (key.empty()) {
            parsed.problems.push_back(where + " " + values::Quoted(line) + " is not key = value");
            continue;
        }
        std::string problem;
        if (!ApplyValue(parsed.settings, key, Trim(line.substr(equals + 1)), problem))
            parsed.problems.push_back(where + " " + std::string(key) + ": " + problem);
    }
    return parsed;
}

std::string FormatSettings(const Settings& s) {
    auto onOff = [](bool on) { return on ? "true" : "false"; };
    return "# LAN Arcade's settings, written by the program when a setting changes.\n"
           "# The command line and the environment win over what is here.\n"
           "[lanarcade]\n"
           "player_name = " +
           s.playerName + "\nmaster_volume = " + std::to_string(s.masterVolume) +
           "\nsound_effects = " + onOff(s.soundEffects) + "\nfullscreen = " + onOff(s.fullscreen) +
           "\nnetwork_interface = " + s.networkInterface + "\nserver_address = " + s.serverAddress +
           "\n";
}

Settings LoadSettings(const std::string& path) {
    if (path.empty()) {
        engine::Log::Info(
            "settings: neither XDG_CONFIG_HOME nor HOME is set; settings last for this run only");
        return {};
    }
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    if (!std::filesystem::exists(status)) {
        engine::Log::Info("settings: no file at " + path + " yet; the defaults stand");
        return {};
    }
    if (!std::filesystem::is_regular_file(status)) {
        engine::Log::Error("settings: cannot read " + path +
                           ": it is not a regular file; the defaults stand");
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error("settings: cannot read " + path + ": " + ErrnoText() +
                           "; the defaults stand");
        return {};
    }
    std::string text(kMaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    const bool tooLong = text.size() > kMaxFileBytes;
    if (tooLong) text.resize(kMaxFileBytes);
    if (file.bad()) {
        engine::Log::Error("settings: cannot read " + path + "; the defaults stand");
        return {};
    }
    ParsedSettings parsed = ParseSettings(text);
    if (tooLong)
        parsed.problems.push_back("longer than " + std::to_string(kMaxFileBytes / 1024) +
                                  " KiB, read no further");
    if (!parsed.problems.empty()) engine::Log::Error(ProblemsLine(path, parsed.problems));
    return parsed.settings;
}

bool SaveSettings(const Settings& settings, const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "there is no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    const std::filesystem::path target(path);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Named after this process, so two programs saving at once never share a temporary file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    if (!WriteNewFile(temporary, FormatSettings(settings), error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + ErrnoText();
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace lanarcade
