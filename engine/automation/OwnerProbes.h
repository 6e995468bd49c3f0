#pragma once
// Named values read from one component while it lives: the getter gets the component, and a
// removed component reads as "". The handles go with the component's own fields.
#include <string>
#include <string_view>
#include <utility>

#include "Ref.h"
#include "automation/Probe.h"

namespace engine {

/// "true" or "false", as scenarios compare flags.
inline const char* ProbeFlag(bool value) {
    return value ? "true" : "false";
}

/// Publishes `name` with the text of `getter(owner)`; the getter may return any text type.
template <class T, class Getter>
[[nodiscard]] ProbeHandle PublishOf(T& owner, std::string_view name, Getter getter) {
    return Probe::Publish(name, [self = Ref<T>(&owner), getter = std::move(getter)] {
        const T* target = self.get();
        return target ? std::string(getter(*target)) : std::string();
    });
}

}  // namespace engine
