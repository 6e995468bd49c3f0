#pragma once
// Named values that components publish for scenarios (and bots) to read, such as
// Probe::Set("tictac.myTurn", "true"). A value is a text; scenarios compare it as a text or
// as a number. Main thread only, like every component.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ProbeHandle;

class Probe {
  public:
    /// Sets a value that stands until it is set again or removed.
    static void Set(std::string_view name, std::string_view value);
    /// Publishes a value that is read when asked for. The getter stays published while the
    /// returned handle lives, so a component keeps the handle as a field and its value
    /// disappears with it.
    [[nodiscard]] static ProbeHandle Publish(std::string_view name,
                                             std::function<std::string()> getter);
    static void Remove(std::string_view name);
    /// The value now, or nullopt when nothing of that name is published.
    static std::optional<std::string> Get(std::string_view name);
    /// Forgets every value (a new world, a test).
    static void Clear();

  private:
    friend class ProbeHandle;
    static void Unpublish(const std::string& name, long long generation);
};

/// Keeps a published getter alive; removes it when destroyed (unless it was replaced since).
class ProbeHandle {
  public:
    ProbeHandle() = default;
    ~ProbeHandle() { reset(); }
    ProbeHandle(ProbeHandle&& other) noexcept { *this = std::move(other); }
    ProbeHandle& operator=(ProbeHandle&& other) noexcept;
    ProbeHandle(const ProbeHandle&) = delete;
    ProbeHandle& operator=(const ProbeHandle&) = delete;
    void reset();

  private:
    friend class Probe;
    ProbeHandle(std::string name, long long generation)
        : name_(std::move(name)), generation_(generation) {}
    std::string name_;
    long long generation_ = 0;  // 0: holds nothing
};

}  // namespace engine
