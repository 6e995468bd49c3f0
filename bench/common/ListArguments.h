#pragma once
// Reading the benchmarks' command-line values: whole-text numbers and comma-separated lists.
#include <charconv>
#include <optional>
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

}  // namespace benchcommon
