#pragma once
// Static calls into Java classes of the Android application. Off Android there is no Java
// side, so every call gives back its default.
#include <string_view>

namespace Kestrelfield::Jni {

class Util {
  public:
    Util() = delete;

    /// Calls the argument-less static `method` of `className` and returns its result, or
    /// `defaultValue` when the call cannot be made.
    template <typename T>
    static T StaticCall(std::string_view method, T defaultValue, std::string_view className) {
        static_cast<void>(method);
        static_cast<void>(className);
        return defaultValue;
    }
};

}  // namespace Kestrelfield::Jni
