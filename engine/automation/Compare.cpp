/*
 * Compares two texts with an operator that is itself read from text. Each side is parsed as a
 * number where possible; ordering needs numbers on both sides, while equality can fall back to the
 * exact text.
 */
#include "automation/Compare.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

std::optional<double> ParseNumber(std::string_view text) {
    // std::from_chars accepts no leading plus, so one is dropped here; a second one is refused
    // below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12px" and "5 " fail, and so do "inf" and "nan", which
    // from_chars would accept.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatNumber(double value) {
    std::array<char, 32> buffer{};
    // Without a precision, to_chars writes the shortest text that parses back to the same double:
    // 0.1 gives "0.1".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

std::optional<CompareOp> ParseCompareOp(std::string_view word) {
    if (word == "=" || word == "==") return CompareOp::Equal;
    if (word == "!=") return CompareOp::NotEqual;
    if (word == "<") return CompareOp::Less;
    if (word == "<=") return CompareOp::LessOrEqual;
    if (word == ">") return CompareOp::Greater;
    if (word == ">=") return CompareOp::GreaterOrEqual;
    if (word == "contains") return CompareOp::Contains;
    return std::nullopt;
}

const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "=";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessOrEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterOrEqual:
            return ">=";
        case CompareOp::Contains:
            return "contains";
    }
    return "?";
}

// These are the operators for which CompareValues returns false unless both sides are numbers.
bool IsOrdering(CompareOp op) {
    return op == CompareOp::Less || op == CompareOp::LessOrEqual || op == CompareOp::Greater ||
           op == CompareOp::GreaterOrEqual;
}

bool CompareValues(std::string_view seen, CompareOp op, std::string_view expected,
                   bool numbersEqualByValue) {
    // An empty expected text is found in any text, so it matches.
    if (op == CompareOp::Contains) return seen.find(expected) != std::string_view::npos;
    const std::optional<double> a = ParseNumber(seen);
    const std::optional<double> b = ParseNumber(expected);
    const bool numbers = a && b;
    switch (op) {
        case CompareOp::Equal:
            // With numbersEqualByValue, "1.0" equals "1"; without it, or when one side is no
            // number, the characters must match.
            return numbers && numbersEqualByValue ? *a == *b : seen == expected;
        case CompareOp::NotEqual:
            return numbers && numbersEqualByValue ? *a != *b : seen != expected;
        case CompareOp::Less:
            // Text that is no number fails each ordering, so "abc" is neither < 5 nor >= 5.
            return numbers && *a < *b;
        case CompareOp::LessOrEqual:
            return numbers && *a <= *b;
        case CompareOp::Greater:
            return numbers && *a > *b;
        case CompareOp::GreaterOrEqual:
            return numbers && *a >= *b;
        case CompareOp::Contains:
            break;
    }
    return false;
}

}  // namespace engine
