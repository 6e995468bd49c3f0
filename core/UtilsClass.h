#pragma once
// Text forms of numbers, vectors and rotations inside messages, and the players' random ids.
// Vector texts join number texts with ';', so a decimal comma never splits a component.
#include <cstddef>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "NumberText.h"

class UtilsClass {
  public:
    UtilsClass() = delete;

    /// Number text with the device's decimal mark.
    static std::string FloatToString(float value,
                                     const NumberLocale& locale = NumberLocale::Device());
    static std::string Vector3ToString(const glm::vec3& v,
                                       const NumberLocale& locale = NumberLocale::Device());
    static std::string Vector4ToString(const glm::vec4& v,
                                       const NumberLocale& locale = NumberLocale::Device());
    /// x;y;z;w of the quaternion.
    static std::string QuaternionToString(const glm::quat& q,
                                          const NumberLocale& locale = NumberLocale::Device());

    /// Vector3ToString and QuaternionToString appended to `out`, for messages built each step
    /// into reused storage.
    static void AppendVector3(std::string& out, const glm::vec3& v,
                              const NumberLocale& locale = NumberLocale::Device());
    static void AppendQuaternion(std::string& out, const glm::quat& q,
                                 const NumberLocale& locale = NumberLocale::Device());

    /// Tolerant reading of pieces 0 to 2 (either decimal mark); throws NumberTextError.
    static glm::vec3 StringToVector3(std::string_view text,
                                     const NumberLocale& locale = NumberLocale::Device());
    static glm::vec4 StringToVector4(std::string_view text,
                                     const NumberLocale& locale = NumberLocale::Device());
    /// Pieces 0 to 3 as x, y, z, w, not normalised.
    static glm::quat StringToQuaternion(std::string_view text,
                                        const NumberLocale& locale = NumberLocale::Device());

    /// The longest text a relayed number may take: far beyond what any device writes
    /// ("-1.234568E+07"), even in the tolerant forms.
    static constexpr std::size_t kMaxNumberText = 48;
    /// What keeps `text` from reading wholly as `count` numbers joined by ';', as a server
    /// checks a peer's numbers before relaying them exactly as they came: no component more
    /// or fewer, none longer than kMaxNumberText, each a tolerant number. "" when it reads.
    static std::string WholeNumbersProblem(std::string_view text, std::size_t count,
                                           const NumberLocale& locale = NumberLocale::Device());

    /// Plain reading of one number field (the device's own mark only); throws NumberTextError.
    static float StringToFloat(std::string_view text,
                               const NumberLocale& locale = NumberLocale::Device());

    /// Long id: 32 lower-case hexadecimal digits of a random UUID.
    static std::string generateID();
    /// Short id: the first 17 digits of a long id; the player id of the network managers.
    static std::string generateShortID();
};
