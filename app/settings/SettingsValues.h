#pragma once
// The checks every setting passes, wherever it comes from (the file or the settings panel):
// each reads a text and gives the value, or nothing with what is wrong.
#include <optional>
#include <string>
#include <string_view>

namespace lanarcade::settings_values {

/// A name with control characters is refused; any other is trimmed and cut to the limit.
std::optional<std::string> Name(std::string_view text, std::string& problem);
/// A whole number, clamped to 0..100.
std::optional<int> Volume(std::string_view text, std::string& problem);
/// "true" or "false", in any case.
std::optional<bool> OnOff(std::string_view text, std::string& problem);
/// Empty (automatic), an interface name or a dotted IPv4 address.
std::optional<std::string> Interface(std::string_view text, std::string& problem);
/// Empty (discover by broadcast) or a dotted IPv4 address.
std::optional<std::string> ServerAddress(std::string_view text, std::string& problem);

/// The text for a message, quoted, cut to a readable length, control characters escaped.
std::string Quoted(std::string_view text);

}  // namespace lanarcade::settings_values
