/*
 * Keeps one process-wide table of named values behind a mutex, each a stored text or a getter
 * called on reading. Set and Publish stamp the entry they write with a fresh generation, and a
 * ProbeHandle remembers the stamp of its own entry. Releasing the handle erases the entry only
 * while the stamps match.
 */
#include "automation/Probe.h"

#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Entry {
    std::string value;
    std::function<std::string()> getter;  // when set, read instead of value
    long long generation = 0;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
    // Starts at 1 because a handle uses 0 for holding nothing.
    long long nextGeneration = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void Probe::Set(std::string_view name, std::string_view value) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.entries.insert_or_assign(std::string(name),
                               Entry{std::string(value), nullptr, r.nextGeneration++});
}

ProbeHandle Probe::Publish(std::string_view name, std::function<std::string()> getter) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const long long generation = r.nextGeneration++;
    r.entries.insert_or_assign(std::string(name), Entry{{}, std::move(getter), generation});
    return ProbeHandle(std::string(name), generation);
}

void Probe::Remove(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.entries.find(name); it != r.entries.end()) r.entries.erase(it);
}

std::optional<std::string> Probe::Get(std::string_view name) {
    std::function<std::string()> getter;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.entries.find(name);
        if (it == r.entries.end()) return std::nullopt;
        if (!it->second.getter) return it->second.value;
        // Copied, so the call below stays valid if the entry is replaced or erased once the lock
        // is gone.
        getter = it->second.getter;
    }
    // Called outside the lock: a getter may itself set or read values.
    return getter();
}

void Probe::Clear() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.entries.clear();
}

void Probe::Unpublish(const std::string& name, long long generation) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(name);
    // If a handle holds generation 4 and the name was set again as 5, the newer entry stays.
    if (it != r.entries.end() && it->second.generation == generation) r.entries.erase(it);
}

ProbeHandle& ProbeHandle::operator=(ProbeHandle&& other) noexcept {
    if (this != &other) {
        // Must come before the fields are overwritten, or this handle's old entry could no longer
        // be unpublished by it.
        reset();
        name_ = std::move(other.name_);
        // Zeroing the source leaves one owner; otherwise its destructor would remove the entry
        // just taken over.
        generation_ = std::exchange(other.generation_, 0);
    }
    return *this;
}

void ProbeHandle::reset() {
    if (generation_ != 0) Probe::Unpublish(name_, generation_);
    generation_ = 0;
}

}  // namespace engine
