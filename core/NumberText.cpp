/*
 * Converts floats to and from text without touching the process's locale. Writing rounds to seven
 * digits in scientific form, then lays those digits out in fixed or exponent notation. Reading
 * goes the other way: both readers hand a Grammar to ParseNumber, which rewrites the accepted text
 * into one plain form with '.' as its point and converts that. The decimal mark and group
 * separator come in as a NumberLocale, which Device() takes from the environment.
 */
#include "NumberText.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

constexpr int kSignificantDigits = 7;

NumberLocale ReadEnvironmentLocale() {
    NumberLocale result;
    // The empty name selects the locale of the environment; it goes into a separate object, so the
    // process's own locale stays as it is.
    locale_t environment = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    // Without a usable locale the defaults stand: "." and no grouping.
    if (environment == locale_t{}) return result;
    const char* mark = nl_langinfo_l(RADIXCHAR, environment);
    const char* group = nl_langinfo_l(THOUSEP, environment);
    // Both strings belong to the locale object and must be copied before freelocale. An empty mark
    // is ignored, so decimalMark keeps its default.
    if (mark != nullptr && *mark != '\0') result.decimalMark = mark;
    if (group != nullptr) result.groupSeparator = group;
    freelocale(environment);
    return result;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void FailNotANumber(std::string_view text) {
    throw NumberTextError("not a number: \"" + std::string(text) + "\"");
}

// Holds views, so the strings behind them must outlive the ParseNumber call.
struct Grammar {
    std::string_view mark;       // accepted as the decimal point
    std::string_view otherMark;  // also accepted (may be empty)
    std::string_view group;      // group separator between integer digits (may be empty)
    bool tolerant = false;       // parentheses and a trailing sign
};

// Whether a normalised number text ("-d.ddde-x") is below 1 in magnitude, which tells an
// underflow to zero from an overflow when the conversion reports a value out of range.
bool HasNegativeDecimalExponent(std::string_view normalized) {
    const std::size_t e = normalized.find('e');
    long exponent = 0;
    if (e != std::string_view::npos) {
        const char* first = normalized.data() + e + 1;
        const char* last = normalized.data() + normalized.size();
        // from_chars accepts a leading minus but no plus.
        if (first != last && *first == '+') ++first;
        // On overflow from_chars leaves exponent at 0, so a large value of the same sign takes its
        // place.
        if (std::from_chars(first, last, exponent).ec == std::errc::result_out_of_range)
            exponent = *first == '-' ? -1000000 : 1000000;
    }
    const std::string_view mantissa = normalized.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view integer = mantissa.substr(0, point);
    // "123.4" gives 2 and "0.05" gives -2, the power of ten of the leading digit.
    long position = -1;  // decimal exponent of the first non-zero digit
    const std::size_t firstNonZeroInteger = integer.find_first_of("123456789");
    if (firstNonZeroInteger != std::string_view::npos) {
        position = static_cast<long>(integer.size() - firstNonZeroInteger) - 1;
    } else if (point != std::string_view::npos) {
        const std::size_t nonZero = mantissa.find_first_of("123456789", point + 1);
        if (nonZero != std::string_view::npos) position = -static_cast<long>(nonZero - point);
    }
    // "1e-50" gives 0 - 50, below zero: an underflow. "0.001e60" gives -3 + 60 = 57: an overflow.
    return position + exponent < 0;
}

// Strips the sign, copies integer digits, fraction and exponent into normalized, then converts.
// Errors quote the original text, not the trimmed one.
float ParseNumber(std::string_view original, const Grammar& grammar) {
    std::string_view text = Trim(original);
    bool negative = false;
    bool signSeen = false;
    // "(5)" reads as -5. The parentheses count as the sign, so "(-5)" is refused below.
    if (grammar.tolerant && !text.empty() && text.front() == '(') {
        if (text.size() < 2 || text.back() != ')') FailNotANumber(original);
        text = text.substr(1, text.size() - 2);
        negative = true;
        signSeen = true;
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (signSeen) FailNotANumber(original);
        negative = text.front() == '-';
        signSeen = true;
        text.remove_prefix(1);
    }
    // "5-" reads as -5. After a leading sign the trailing one is left in place, and "-5-" fails
    // the check for leftover text.
    if (grammar.tolerant && !signSeen && !text.empty() &&
        (text.back() == '+' || text.back() == '-')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
    }

    std::string normalized;
    normalized.reserve(text.size() + 2);
    if (negative) normalized += '-';
    // Returns the length of the mark at this position, 0 for none; a mark may be longer than one
    // byte. The grammar's main mark is tried first.
    auto markAt = [&](std::size_t at) -> std::size_t {
        const std::string_view rest = text.substr(at);
        if (!grammar.mark.empty() && rest.starts_with(grammar.mark)) return grammar.mark.size();
        if (!grammar.otherMark.empty() && rest.starts_with(grammar.otherMark))
            return grammar.otherMark.size();
        return 0;
    };

    std::size_t i = 0;
    bool anyDigit = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            normalized += text[i++];
            anyDigit = true;
            continue;
        }
        if (markAt(i) > 0) break;  // a mark that is also the group separator is a mark
        // A separator must stand between two digits, but group sizes are not checked: with ",",
        // both "1,234" and "12,34" read as 1234.
        const bool groupFits =
            !grammar.group.empty() && anyDigit && text.substr(i).starts_with(grammar.group) &&
            i + grammar.group.size() < text.size() && IsDigit(text[i + grammar.group.size()]);
        if (!groupFits) break;
        i += grammar.group.size();
    }
    // From here on separators no longer count, so "1.234,5" with mark "." and group "," fails.
    if (const std::size_t markLength = i < text.size() ? markAt(i) : 0; markLength > 0) {
        normalized += '.';
        i += markLength;
        while (i < text.size() && IsDigit(text[i])) {
            normalized += text[i++];
            anyDigit = true;
        }
    }
    // ".5" and "5." pass, while an empty text or a lone mark does not.
    if (!anyDigit) FailNotANumber(original);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normalized += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normalized += text[i++];
        const std::size_t digitsStart = i;
        while (i < text.size() && IsDigit(text[i])) normalized += text[i++];
        // "1e" and "1e+" have no exponent digits.
        if (i == digitsStart) FailNotANumber(original);
    }
    if (i != text.size()) FailNotANumber(original);

    float value = 0.0f;
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    // from_chars expects '.' whatever the locale, hence the normalized text.
    const auto [end, error] = std::from_chars(first, last, value);
    // The same error code covers both ends of the range: too small a number becomes a signed zero,
    // too large a one throws.
    if (error == std::errc::result_out_of_range && HasNegativeDecimalExponent(normalized))
        return negative ? -0.0f : 0.0f;
    if (error == std::errc::result_out_of_range)
        throw NumberTextError("number out of range: \"" + std::string(original) + "\"");
    if (error != std::errc{} || end != last) FailNotANumber(original);
    return value;
}

}  // namespace

// Initialised on the first call; later changes to the environment have no effect.
const NumberLocale& NumberLocale::Device() {
    static const NumberLocale device = ReadEnvironmentLocale();
    return device;
}

void AppendNumberText(std::string& out, float value, const NumberLocale& locale) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    // Testing the sign bit rather than value < 0 also writes negative zero, as "-0". The rest
    // works on the magnitude.
    if (std::signbit(value)) out += '-';
    if (std::isinf(value)) {
        out += "Infinity";
        return;
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude == 0.0) {
        out += '0';
        return;
    }
    // Rounding to 7 significant digits first decides the notation: 9999999.5 becomes 1E+07.
    std::array<char, 32> buffer{};
    // One digit before the point and six after make seven: 1234.5 becomes "1.234500e+03".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');
    std::string_view exponentText = scientific.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::array<char, kSignificantDigits> digits{};
    std::size_t count = 0;
    // Collects the digits without the point; once trailing zeros are dropped, 1234.5 leaves
    // "12345" with exponent 3.
    for (std::size_t k = 0; k < e; ++k) {
        if (IsDigit(scientific[k])) digits[count++] = scientific[k];
    }
    while (count > 1 && digits[count - 1] == '0') --count;
    const std::string_view significant(digits.data(), count);

    // Exponents -4 to 6 use fixed notation, so 0.0001 is still written out and 0.00001 becomes
    // 1E-05.
    if (exponent > -5 && exponent < kSignificantDigits) {
        if (exponent >= 0) {
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            out += significant.substr(0, integerDigits);
            // Restores zeros dropped above: 1200 has digits "12" and exponent 3, so four integer
            // digits need two zeros.
            if (count < integerDigits) out.append(integerDigits - count, '0');
            if (count > integerDigits) {
                out += locale.decimalMark;
                out += significant.substr(integerDigits);
            }
        } else {
            out += '0';
            out += locale.decimalMark;
            // 0.00125 has exponent -3, so two zeros go between the mark and "125".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += significant;
        }
        return;
    }
    out += significant.front();
    if (count > 1) {
        out += locale.decimalMark;
        out += significant.substr(1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int absolute = std::abs(exponent);
    // Pads the exponent to at least two digits.
    if (absolute < 10) out += '0';
    out += std::to_string(absolute);
}

std::string NumberText(float value, const NumberLocale& locale) {
    std::string text;
    AppendNumberText(text, value, locale);
    return text;
}

float ReadNumberTolerant(std::string_view piece, std::string_view mark,
                         const NumberLocale& locale) {
    // The caller's mark is matched before the locale's, and either one before the group separator:
    // with mark "," and group ",", "1,234" reads as 1.234.
    return ParseNumber(piece, Grammar{mark, locale.decimalMark, locale.groupSeparator, true});
}

float ReadNumberPlain(std::string_view text, const NumberLocale& locale) {
    // With tolerant off, parentheses and a trailing sign end in NumberTextError.
    return ParseNumber(text, Grammar{locale.decimalMark, {}, locale.groupSeparator, false});
}
