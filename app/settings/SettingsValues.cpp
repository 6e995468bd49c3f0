#include "SettingsValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "IPEndPoint.h"
#include "PlayerProfile.h"
#include "Settings.h"

namespace lanarcade::settings_values {
namespace {

constexpr std::size_t kQuoteLimit = 40;
// Linux keeps interface names under 16 bytes (IFNAMSIZ with its terminator).
constexpr std::size_t kInterfaceNameLimit = 15;

bool IsInterfaceNameCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F && c != '/';
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kQuoteLimit; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += text[i];
        }
    }
    if (text.size() > kQuoteLimit) quoted += "...";
    return quoted + "\"";
}

std::optional<std::string> Name(std::string_view text, std::string& problem) {
    if (engine::PlayerProfile::HasControlCharacter(text)) {
        problem = Quoted(text) + " holds control characters";
        return std::nullopt;
    }
    return engine::PlayerProfile::CleanName(text);
}

std::optional<int> Volume(std::string_view text, std::string& problem) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        problem = Quoted(text) + " is not a whole number from 0 to 100";
        return std::nullopt;
    }
    return static_cast<int>(std::clamp<long long>(value, 0, Settings::kMaxVolume));
}

std::optional<bool> OnOff(std::string_view text, std::string& problem) {
    const std::string lower = Lowercase(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    problem = Quoted(text) + " is neither true nor false";
    return std::nullopt;
}

std::optional<std::string> Interface(std::string_view text, std::string& problem) {
    if (text.empty() || ParseIPv4(text)) return std::string(text);
    if (text.size() <= kInterfaceNameLimit &&
        std::all_of(text.begin(), text.end(), IsInterfaceNameCharacter))
        return std::string(text);
    problem = Quoted(text) + " is neither an interface name nor an IPv4 address";
    return std::nullopt;
}

std::optional<std::string> ServerAddress(std::string_view text, std::string& problem) {
    if (text.empty() || ParseIPv4(text)) return std::string(text);
    problem = Quoted(text) + " is not an IPv4 address (dotted decimal, like 192.168.1.20)";
    return std::nullopt;
}

}  // namespace lanarcade::settings_values
