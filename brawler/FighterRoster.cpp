#include "brawler/FighterRoster.h"

#include <algorithm>

#include "brawler/PlayerController.h"

namespace GangFighter {

void FighterRoster::Add(std::string_view id, PlayerController& fighter) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            entry.fighter = fighter;
            return;
        }
    }
    entries_.push_back({std::string(id), engine::Ref<PlayerController>(fighter)});
}

PlayerController* FighterRoster::Find(std::string_view id) const {
    for (const Entry& entry : entries_)
        if (entry.id == id) return entry.fighter.get();
    return nullptr;
}

bool FighterRoster::Remove(std::string_view id) {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const Entry& entry) { return entry.id == id; });
    if (at == entries_.end()) return false;
    entries_.erase(at);
    return true;
}

std::size_t FighterRoster::size() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.fighter.get(); }));
}

}  // namespace GangFighter
