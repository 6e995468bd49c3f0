#pragma once
// Hooks the world runs at fixed points of its frame, and the tokens that keep them registered.
// A pass walks a snapshot of the hooks: a hook added during a pass first runs in the next one,
// and a hook removed during a pass does not run again, not even later in that pass. The
// snapshot is rebuilt only when the set changed, so a steady frame allocates nothing here.
// Main thread only, like the world.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a token needs of its hook list: removal by id, whatever the hook's arguments.
class HookSet {
  public:
    virtual ~HookSet() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// Keeps one hook registered while it lives: destroying it (or Remove) takes the hook out.
/// It holds its list weakly, so it may outlive the world that gave it.
class [[nodiscard]] HookToken {
  public:
    HookToken() = default;
    ~HookToken() { Remove(); }
    HookToken(HookToken&& other) noexcept
        : set_(std::move(other.set_)), id_(std::exchange(other.id_, 0)) {}
    HookToken& operator=(HookToken&& other) noexcept {
        if (this != &other) {
            Remove();
            set_ = std::move(other.set_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    HookToken(const HookToken&) = delete;
    HookToken& operator=(const HookToken&) = delete;

    /// Takes the hook out now; later calls do nothing.
    void Remove() {
        if (id_ == 0) return;
        if (const std::shared_ptr<detail::HookSet> set = set_.lock()) set->Remove(id_);
        set_.reset();
        id_ = 0;
    }
    /// Whether this token still holds a hook (its world may be gone meanwhile).
    bool holdsHook() const { return id_ != 0; }

  private:
    template <class...>
    friend class HookList;
    HookToken(std::weak_ptr<detail::HookSet> set, std::uint64_t id)
        : set_(std::move(set)), id_(id) {}

    std::weak_ptr<detail::HookSet> set_;
    std::uint64_t id_ = 0;
};

/// The hooks of one point of the frame, called with `Args`. The world keeps it in a
/// shared_ptr so that tokens can tell when it is gone.
template <class... Args>
class HookList final : public detail::HookSet,
                       public std::enable_shared_from_this<HookList<Args...>> {
  public:
    using Hook = std::function<void(Args...)>;

    HookToken Add(Hook hook) {
        const std::uint64_t id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(id, std::move(hook)));
        changed_ = true;
        return HookToken(this->weak_from_this(), id);
    }

    void Remove(std::uint64_t id) override {
        const auto matches = [id](const std::shared_ptr<Entry>& e) { return e->id == id; };
        const auto found = std::find_if(entries_.begin(), entries_.end(), matches);
        if (found == entries_.end()) return;
        // Freed last, once both lists are whole: the hook's captures may own tokens.
        const std::shared_ptr<Entry> leaving = std::move(*found);
        entries_.erase(found);
        leaving->removed = true;  // a pass that holds it in its snapshot skips it
        changed_ = true;
        // Outside a pass the snapshot may let go at once, and the hook's captures with it.
        if (running_ == 0) DropIf(snapshot_, matches);
    }

    /// Calls every hook of the snapshot that is still registered.
    void Run(Args... args) {
        if (running_ > 0) {
            // A pass inside a pass (a hook running a frame) must not rebuild the snapshot the
            // outer pass walks; it walks a copy of the current set instead.
            const std::vector<std::shared_ptr<Entry>> current = entries_;
            RunEach(current, args...);
            return;
        }
        if (changed_) {
            // What is left is all in entries_ too, so the copy frees no hook half-way.
            DropIf(snapshot_, IsRemoved);
            snapshot_ = entries_;
            changed_ = false;
        }
        RunEach(snapshot_, args...);
        // Hooks removed during the pass let go of their captures now, not at the next pass.
        if (changed_) DropIf(snapshot_, IsRemoved);
    }

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Entry(std::uint64_t entryId, Hook entryHook) : id(entryId), hook(std::move(entryHook)) {}
        std::uint64_t id;
        Hook hook;
        bool removed = false;
    };

    static bool IsRemoved(const std::shared_ptr<Entry>& entry) { return entry->removed; }

    // Takes matching entries out one at a time and frees each once the list is whole again:
    // a hook's captures may own tokens whose removal comes back into this list.
    template <class Matches>
    static void DropIf(std::vector<std::shared_ptr<Entry>>& list, Matches matches) {
        for (;;) {
            const auto found = std::find_if(list.begin(), list.end(), matches);
            if (found == list.end()) return;
            std::shared_ptr<Entry> leaving = std::move(*found);
            list.erase(found);
            leaving.reset();
        }
    }

    void RunEach(const std::vector<std::shared_ptr<Entry>>& entries, Args... args) {
        ++running_;
        struct Leave {
            int& running;
            ~Leave() { --running; }
        } leave{running_};
        // The snapshot keeps each entry alive while it runs, even if its token goes meanwhile.
        for (const std::shared_ptr<Entry>& entry : entries)
            if (!entry->removed) entry->hook(args...);
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Entry>> snapshot_;
    bool changed_ = false;
    int running_ = 0;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
