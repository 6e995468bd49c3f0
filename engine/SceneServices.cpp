#include "SceneServices.h"

#include <utility>

namespace engine {

void SceneServices::Clear() {
    // One at a time from the back: a service's destructor still finds the older ones, and no
    // longer itself.
    while (!entries_.empty()) {
        std::unique_ptr<Owner> leaving = std::move(entries_.back().owner);
        entries_.pop_back();
        leaving.reset();
    }
}

}  // namespace engine
