#include "automation/ScenarioValues.h"

#include <algorithm>

#include "World.h"
#include "audio/AudioOutput.h"
#include "automation/Compare.h"
#include "automation/Probe.h"
#include "log/Log.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace engine {
namespace {

constexpr std::string_view kAudioPlaysName = "audio.plays";

std::vector<std::string> LogFragments(const std::vector<std::string>& names) {
    std::vector<std::string> fragments;
    for (const std::string& name : names) {
        if (!name.starts_with(kLogCountPrefix)) continue;
        std::string fragment = name.substr(kLogCountPrefix.size());
        if (std::find(fragments.begin(), fragments.end(), fragment) == fragments.end())
            fragments.push_back(std::move(fragment));
    }
    return fragments;
}

}  // namespace

LogCounter::LogCounter(std::vector<std::string> fragments) : counts_(std::make_shared<Counts>()) {
    counts_->counts.assign(fragments.size(), 0);
    counts_->fragments = std::move(fragments);
    if (counts_->fragments.empty()) return;
    // Lines come from socket threads too; the listener runs under the log's own lock.
    listener_ = Log::AddListener([counts = counts_](LogLevel, std::string_view line) {
        if (line.starts_with(kScenarioLogTag)) return;
        std::lock_guard lock(counts->mutex);
        for (size_t i = 0; i < counts->fragments.size(); ++i)
            if (line.find(counts->fragments[i]) != std::string_view::npos) ++counts->counts[i];
    });
}

LogCounter::~LogCounter() {
    if (listener_ != 0) Log::RemoveListener(listener_);
}

std::optional<int> LogCounter::Count(std::string_view fragment) const {
    std::lock_guard lock(counts_->mutex);
    for (size_t i = 0; i < counts_->fragments.size(); ++i)
        if (counts_->fragments[i] == fragment) return counts_->counts[i];
    return std::nullopt;
}

ScenarioValues::ScenarioValues(const std::vector<std::string>& names)
    : logCounter_(LogFragments(names)) {}

std::optional<std::string> ScenarioValues::Get(World& world, std::string_view name) const {
    if (name.starts_with(kLogCountPrefix)) {
        const std::optional<int> count = logCounter_.Count(name.substr(kLogCountPrefix.size()));
        if (count) return std::to_string(*count);
        return std::nullopt;
    }
    if (name == "scene") return world.activeScene();
    if (name == "frame") return std::to_string(world.time().frameCount());
    if (name == "time") return FormatNumber(world.time().realtimeSinceStartup());
    if (name == "ui.focused") {
        const Selectable* focused = UiSystem::Focused(world);
        return focused ? focused->gameObject().name : std::string();
    }
    if (name.starts_with(kAudioPlaysName)) {
        AudioOutput& audio = world.audio();
        if (name == kAudioPlaysName) return std::to_string(audio.playCount());
        if (name.size() > kAudioPlaysName.size() + 1 && name[kAudioPlaysName.size()] == '.')
            return std::to_string(
                audio.playCount(std::string(name.substr(kAudioPlaysName.size() + 1))));
    }
    return Probe::Get(name);
}

}  // namespace engine
