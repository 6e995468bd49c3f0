#pragma once
// The named values a scenario can wait on: those that components publish (Probe) and the
// built-in ones:
//   scene                 the active scene's name
//   frame                 frames completed
//   time                  real seconds since start
//   audio.plays           sounds played so far
//   audio.plays.<clip>    plays of one clip
//   log.count:<text>      log lines containing <text> since the run began
//   ui.focused            the name of the widget with the keyboard and gamepad focus, or ""
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

inline constexpr std::string_view kLogCountPrefix = "log.count:";
/// The driver's own log lines start with this; log.count never counts them.
inline constexpr std::string_view kScenarioLogTag = "[SCENARIO] ";

/// Counts log lines that contain given texts, from any thread, while it lives.
class LogCounter {
  public:
    explicit LogCounter(std::vector<std::string> fragments);
    ~LogCounter();
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    /// Lines seen so far that contain `fragment`, or nullopt when it is not counted.
    std::optional<int> Count(std::string_view fragment) const;
    /// Counts `fragment` too, from now on (once: a fragment counted already keeps its count).
    void Add(std::string fragment);

  private:
    struct Counts {
        std::mutex mutex;
        std::vector<std::string> fragments;
        std::vector<int> counts;
    };
    std::shared_ptr<Counts> counts_;
    int listener_ = 0;
};

class ScenarioValues {
  public:
    /// Starts counting the log lines for every log.count value among `names`.
    explicit ScenarioValues(const std::vector<std::string>& names);

    /// Starts counting for `name` now, if it is a log.count value not counted yet (a step read
    /// after the run began).
    void Watch(const std::string& name);

    /// The value now, or nullopt when nothing of that name exists.
    std::optional<std::string> Get(World& world, std::string_view name) const;

  private:
    LogCounter logCounter_;
};

}  // namespace engine
