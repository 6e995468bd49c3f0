#pragma once
// Reading the benchmarks' command-line values: whole-text numbers and comma-separated lists.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace benchcommon {

/// `text` as a number of type T, or none when any of it is not part of the number.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// "a,b,c" as its items; views into `text`.
inline std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return items;
}

/// The options every load benchmark reads alike: the length of a measured window, the bound on
/// the whole run, and the CPU the measured process runs on.
struct RunOptionFields {
    double& windowSeconds;
    double& maxSeconds;
    int& cpu;
};

/// Whether `arg` is one of them: --window, --max-seconds or --cpu.
inline bool IsRunOption(std::string_view arg) {
    return arg == "--window" || arg == "--max-seconds" || arg == "--cpu";
}

/// Reads the value of such an option into `fields`; what is wrong with it, or "".
inline std::string ReadRunOption(std::string_view arg, std::string_view value,
                                 const RunOptionFields& fields) {
    if (arg == "--cpu") {
        const auto cpu = ParseNumber<int>(value);
        if (!cpu || *cpu < 0) return "--cpu needs a CPU number";
        fields.cpu = *cpu;
        return "";
    }
    const auto seconds = ParseNumber<double>(value);
    if (arg == "--window") {
        if (!seconds || *seconds <= 0.0 || *seconds > 60.0) return "--window: 0 to 60 seconds";
        fields.windowSeconds = *seconds;
        return "";
    }
    if (!seconds || *seconds <= 0.0) return "--max-seconds needs a number of seconds";
    fields.maxSeconds = *seconds;
    return "";
}

}  // namespace benchcommon
