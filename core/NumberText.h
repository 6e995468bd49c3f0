#pragma once
// The text form of one float on the wire: at most 7 significant digits, no trailing zeros,
// fixed notation from 0.0001 to below 10,000,000 and exponent notation otherwise (1E-05,
// 1.234568E+07), with the device's decimal mark. The mark is a parameter so that tests never
// depend on which locales a machine has installed.
#include <stdexcept>
#include <string>
#include <string_view>

/// The decimal mark and group separator of a device.
struct NumberLocale {
    std::string decimalMark = ".";
    std::string groupSeparator;  // empty: the locale groups no digits

    /// The numeric conventions of the locale the process's environment names (LC_ALL,
    /// LC_NUMERIC, LANG); "." when that locale is not installed. Read once.
    static const NumberLocale& Device();
};

/// A text that is not a number, or a number text with too few pieces.
class NumberTextError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

void AppendNumberText(std::string& out, float value, const NumberLocale& locale);
std::string NumberText(float value, const NumberLocale& locale);

/// Tolerant reading of one piece: `mark` and the locale's own mark both count as the decimal
/// point; surrounding white space, a leading or trailing sign, parentheses for a negative
/// value, exponent notation and group separators before the decimal point are accepted.
float ReadNumberTolerant(std::string_view piece, std::string_view mark, const NumberLocale& locale);

/// Plain reading: the locale's decimal mark only, surrounding white space, a leading sign,
/// group separators and exponent notation. Throws NumberTextError.
float ReadNumberPlain(std::string_view text, const NumberLocale& locale);
