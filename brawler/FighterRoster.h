#pragma once
// Every fighter on this device by player id, the own one included: the network manager's
// `networkPlayers`. A scene service, so the fighters' hit test walks the same roster the
// network manager fills. Entries keep their order of arrival; a destroyed fighter reads as
// absent.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Ref.h"
#include "World.h"

namespace GangFighter {

class PlayerController;

class FighterRoster {
  public:
    struct Entry {
        std::string id;
        engine::Ref<PlayerController> fighter;
    };

    explicit FighterRoster(engine::World& /*world*/) {}
    /// The scene's roster, made empty on first use.
    static FighterRoster& Of(engine::World& world) { return world.services().Get<FighterRoster>(); }

    /// Enters `fighter` under `id`, replacing an entry of that id.
    void Add(std::string_view id, PlayerController& fighter);
    /// The fighter under `id`, or null when none is entered or it was destroyed.
    PlayerController* Find(std::string_view id) const;
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    /// Removes the entry of `id`; false when there was none.
    bool Remove(std::string_view id);
    void Clear() { entries_.clear(); }
    /// Fighters that still exist.
    std::size_t size() const;
    /// In arrival order; a destroyed fighter's entry reads null until removed.
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

}  // namespace GangFighter
