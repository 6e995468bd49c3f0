#pragma once
// The one-live-object rule: the first object of a class becomes its `instance` and survives
// scene changes; a later one destroys its own scene object and does nothing else.
#include "Component.h"
#include "Ref.h"
#include "World.h"

namespace engine {

/// Call first in Awake; returns false when this object was a duplicate and is going away.
template <class T>
bool ClaimSingleInstance(Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.gameObject().world().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.gameObject().world().DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace engine
