#include "UtilsClass.h"

#include <array>
#include <cstddef>
#include <optional>

#include "DropLog.h"
#include "Ids.h"

namespace {

constexpr char kComponentSeparator = ';';

template <std::size_t N>
void AppendComponents(std::string& text, const std::array<float, N>& components,
                      const NumberLocale& locale) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += kComponentSeparator;
        AppendNumberText(text, components[i], locale);
    }
}

template <std::size_t N>
std::string JoinComponents(const std::array<float, N>& components, const NumberLocale& locale) {
    std::string text;
    AppendComponents(text, components, locale);
    return text;
}

// The ';'-components of a vector text, one after the other.
class Components {
  public:
    explicit Components(std::string_view text) : text_(text) {}
    /// The next component; none once the text is used up.
    std::optional<std::string_view> Next() {
        if (done()) return std::nullopt;
        std::size_t end = text_.find(kComponentSeparator, start_);
        if (end == std::string_view::npos) end = text_.size();
        const std::string_view piece = text_.substr(start_, end - start_);
        // Steps over the separator. After the last piece this gives size + 1, which is what done()
        // looks for. So "1;2;" still yields an empty third piece, and an empty text yields one
        // empty piece.
        start_ = end + 1;
        return piece;
    }
    bool done() const { return start_ > text_.size(); }

  private:
    std::string_view text_;
    std::size_t start_ = 0;
};

// Either mark counts: a comma anywhere makes it the decimal mark.
std::string_view MarkOf(std::string_view text) {
    return text.find(',') != std::string_view::npos ? "," : ".";
}

// Reads the first N ';'-pieces; pieces beyond them are ignored.
template <std::size_t N>
std::array<float, N> ReadComponents(std::string_view text, const NumberLocale& locale) {
    // Chosen once from the whole text, not per piece: in "1,5;2.5" both pieces are read with the
    // comma as the mark.
    const std::string_view mark = MarkOf(text);
    Components pieces(text);
    std::array<float, N> components{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<std::string_view> piece = pieces.Next();
        if (!piece) {
            // Here `i` equals the number of pieces found: "1;2" read as three components reports 2
            // components, 3 needed.
            throw NumberTextError("\"" + std::string(text) + "\" has " + std::to_string(i) +
                                  " components, " + std::to_string(N) + " needed");
        }
        components[i] = ReadNumberTolerant(*piece, mark, locale);
    }
    return components;
}

}  // namespace

std::string UtilsClass::FloatToString(float value, const NumberLocale& locale) {
    return NumberText(value, locale);
}

std::string UtilsClass::Vector3ToString(const glm::vec3& v, const NumberLocale& locale) {
    return JoinComponents<3>({v.x, v.y, v.z}, locale);
}

std::string UtilsClass::Vector4ToString(const glm::vec4& v, const NumberLocale& locale) {
    return JoinComponents<4>({v.x, v.y, v.z, v.w}, locale);
}

std::string UtilsClass::QuaternionToString(const glm::quat& q, const NumberLocale& locale) {
    // Goes out with w last, the order StringToQuaternion reads back.
    return JoinComponents<4>({q.x, q.y, q.z, q.w}, locale);
}

void UtilsClass::AppendVector3(std::string& out, const glm::vec3& v, const NumberLocale& locale) {
    AppendComponents<3>(out, {v.x, v.y, v.z}, locale);
}

void UtilsClass::AppendQuaternion(std::string& out, const glm::quat& q,
                                  const NumberLocale& locale) {
    AppendComponents<4>(out, {q.x, q.y, q.z, q.w}, locale);
}

glm::vec3 UtilsClass::StringToVector3(std::string_view text, const NumberLocale& locale) {
    const auto c = ReadComponents<3>(text, locale);
    return {c[0], c[1], c[2]};
}

glm::vec4 UtilsClass::StringToVector4(std::string_view text, const NumberLocale& locale) {
    const auto c = ReadComponents<4>(text, locale);
    return {c[0], c[1], c[2], c[3]};
}

glm::quat UtilsClass::StringToQuaternion(std::string_view text, const NumberLocale& locale) {
    const auto c = ReadComponents<4>(text, locale);
    glm::quat q;  // set member by member: glm's constructor takes w first
    q.x = c[0];
    q.y = c[1];
    q.z = c[2];
    q.w = c[3];
    return q;
}

// Checks the pieces from left to right and returns at the first problem, so the text names only
// that one. An empty result means that the text may be relayed.
std::string UtilsClass::WholeNumbersProblem(std::string_view text, std::size_t count,
                                            const NumberLocale& locale) {
    const std::string_view mark = MarkOf(text);
    Components pieces(text);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> piece = pieces.Next();
        if (!piece) {
            return "\"" + DropLog::Quote(text) + "\" has " + std::to_string(i) + " components, " +
                   std::to_string(count) + " needed";
        }
        // Tested before the number is read, so an overlong piece never reaches the reader; 48
        // characters pass, 49 do not.
        if (piece->size() > kMaxNumberText) {
            return "component " + std::to_string(i + 1) + " of \"" + DropLog::Quote(text) +
                   "\" is " + std::to_string(piece->size()) + " characters long";
        }
        try {
            // The value is dropped: only whether the reading throws matters here.
            ReadNumberTolerant(*piece, mark, locale);
        } catch (const NumberTextError& e) {
            return e.what();
        }
    }
    // With a count of 3, "1;2;3" has used up the cursor, while "1;2;3;" still holds an empty
    // fourth piece and is refused.
    if (!pieces.done()) {
        return "\"" + DropLog::Quote(text) + "\" has more than " + std::to_string(count) +
               " components";
    }
    return {};
}

float UtilsClass::StringToFloat(std::string_view text, const NumberLocale& locale) {
    // Unlike the vector readers, this does not look for a comma in the text to pick the mark.
    return ReadNumberPlain(text, locale);
}

std::string UtilsClass::generateID() {
    return NewLongId();
}

std::string UtilsClass::generateShortID() {
    return NewShortId();
}
