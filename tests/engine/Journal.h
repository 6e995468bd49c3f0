#pragma once
// A shared list of the callbacks the engine made, in order, for tests that check ordering.
#include <algorithm>
#include <string>
#include <vector>

#include "Component.h"
#include "World.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> entries;

    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
    /// Entries added since the last call (one frame's worth, when called after each frame).
    std::vector<std::string> TakeNew() {
        std::vector<std::string> fresh(entries.begin() + static_cast<long>(taken_), entries.end());
        taken_ = entries.size();
        return fresh;
    }

  private:
    size_t taken_ = 0;
};

/// Writes "<label>.<Callback>" for every callback it receives.
class Recorder : public engine::Component {
  public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

  protected:
    void Note(const char* callback) { journal_.Add(label_ + "." + callback); }
    Journal& journal_;
    std::string label_;
};

}  // namespace enginetest
