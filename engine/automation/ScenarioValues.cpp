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

}  // namespace

LogCounter::LogCounter(std::vector<std::string> fragments) : counts_(std::make_shared<Counts>()) {
    for (std::string& fragment : fragments) Add(std::move(fragment));
}

void LogCounter::Add(std::string fragment) {
    {
        std::lock_guard lock(counts_->mutex);
        auto& known = counts_->fragments;
        if (std::find(known.begin(), known.end(), fragment) != known.end()) return;
        known.push_back(std::move(fragment));
        counts_->counts.push_back(0);
    }
    if (listener_ != 0) return;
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

// A counted fragment not yet seen gives 0; nullopt means it was never registered.
std::optional<int> LogCounter::Count(std::string_view fragment) const {
    std::lock_guard lock(counts_->mutex);
    for (size_t i = 0; i < counts_->fragments.size(); ++i)
        if (counts_->fragments[i] == fragment) return counts_->counts[i];
    return std::nullopt;
}

ScenarioValues::ScenarioValues(const std::vector<std::string>& names) : logCounter_({}) {
    for (const std::string& name : names) Watch(name);
}

void ScenarioValues::Watch(const std::string& name) {
    if (name.starts_with(kLogCountPrefix)) logCounter_.Add(name.substr(kLogCountPrefix.size()));
}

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
