#include "UtilsClass.h"

#include <array>
#include <cstddef>

#include "Ids.h"

namespace {

constexpr char kComponentSeparator = ';';

template <std::size_t N>
std::string JoinComponents(const std::array<float, N>& components, const NumberLocale& locale) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += kComponentSeparator;
        AppendNumberText(text, components[i], locale);
    }
    return text;
}

// Reads the first N ';'-pieces; pieces beyond them are ignored.
template <std::size_t N>
std::array<float, N> ReadComponents(std::string_view text, const NumberLocale& locale) {
    const std::string_view mark = text.find(',') != std::string_view::npos ? "," : ".";
    std::array<float, N> components{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (start > text.size()) {
            throw NumberTextError("\"" + std::string(text) + "\" has " + std::to_string(i) +
                                  " components, " + std::to_string(N) + " needed");
        }
        std::size_t end = text.find(kComponentSeparator, start);
        if (end == std::string_view::npos) end = text.size();
        components[i] = ReadNumberTolerant(text.substr(start, end - start), mark, locale);
        start = end + 1;
    }
    return components;
}

// A peer's text as an error may quote it.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLimit = 80;
    return text.size() <= kLimit ? std::string(text) : std::string(text.substr(0, kLimit)) + "...";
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
    return JoinComponents<4>({q.x, q.y, q.z, q.w}, locale);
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

std::string UtilsClass::WholeNumbersProblem(std::string_view text, std::size_t count,
                                            const NumberLocale& locale) {
    const std::string_view mark = text.find(',') != std::string_view::npos ? "," : ".";
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (start > text.size()) {
            return "\"" + Quoted(text) + "\" has " + std::to_string(i) + " components, " +
                   std::to_string(count) + " needed";
        }
        std::size_t end = text.find(kComponentSeparator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (piece.size() > kMaxNumberText) {
            return "component " + std::to_string(i + 1) + " of \"" + Quoted(text) + "\" is " +
                   std::to_string(piece.size()) + " characters long";
        }
        try {
            ReadNumberTolerant(piece, mark, locale);
        } catch (const NumberTextError& e) {
            return e.what();
        }
        start = end + 1;
    }
    if (start <= text.size()) {
        return "\"" + Quoted(text) + "\" has more than " + std::to_string(count) + " components";
    }
    return {};
}

float UtilsClass::StringToFloat(std::string_view text, const NumberLocale& locale) {
    return ReadNumberPlain(text, locale);
}

std::string UtilsClass::generateID() {
    return NewLongId();
}

std::string UtilsClass::generateShortID() {
    return NewShortId();
}
