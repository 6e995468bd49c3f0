#pragma once
// Numbers and comparisons of scenario values. Numbers are read and written without the process
// locale (the program sets one, and a scenario must mean the same on every machine).
#include <optional>
#include <string>
#include <string_view>

#include "automation/Scenario.h"

namespace engine {

/// The whole text as a finite number ("3", "-0.5", "+2", "1e3"), or nullopt.
std::optional<double> ParseNumber(std::string_view text);
/// The shortest text that reads back as the same number ("1.5", "3").
std::string FormatNumber(double value);

/// The operator a word stands for: "=", "==", "!=", "<", "<=", ">", ">=", "contains".
std::optional<CompareOp> ParseCompareOp(std::string_view word);
const char* CompareOpText(CompareOp op);
/// Whether the operator orders numbers (<, <=, >, >=).
bool IsOrdering(CompareOp op);

/// Whether `seen op expected` holds. Orderings need both sides to be numbers; with
/// `numbersEqualByValue`, = and != compare two numbers by value ("1.0" = "1").
bool CompareValues(std::string_view seen, CompareOp op, std::string_view expected,
                   bool numbersEqualByValue);

}  // namespace engine
