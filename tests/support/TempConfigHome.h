#pragma once
// A config folder of the test's own: XDG_CONFIG_HOME points into a fresh temporary folder while
// it lives, and both go afterwards, so settings tests never touch the real home.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

class TempConfigHome {
  public:
    TempConfigHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lanarcade-settings-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
        root_ = pattern;
        if (const char* before = std::getenv(kVariable)) before_ = before;
        Point(root_ / "config");
    }
    ~TempConfigHome() {
        if (before_) {
            setenv(kVariable, before_->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempConfigHome(const TempConfigHome&) = delete;
    TempConfigHome& operator=(const TempConfigHome&) = delete;

    /// The temporary folder; XDG_CONFIG_HOME is its "config" (not made yet).
    const std::filesystem::path& root() const { return root_; }
    /// Points XDG_CONFIG_HOME elsewhere (under root(), say).
    void Point(const std::filesystem::path& folder) const {
        setenv(kVariable, folder.string().c_str(), 1);
    }

  private:
    static constexpr const char* kVariable = "XDG_CONFIG_HOME";
    std::filesystem::path root_;
    std::optional<std::string> before_;
};

}  // namespace testsupport
