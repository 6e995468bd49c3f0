#pragma once
// A game's screens alone in a real world, read by name the way a player sees them: whether a
// widget is shown, its text, what has the focus, where a widget's middle is. The log is
// captured. A game's fixture builds its screens in this world and adds its own seams.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "GameObject.h"
#include "World.h"
#include "WorldReading.h"
#include "log/Log.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace testsupport {

class ScreensWorld : public ::testing::Test {
  protected:
    bool Shown(std::string_view name) const { return testsupport::ShownIn(world, name); }
    std::string Text(std::string_view name) const { return testsupport::TextIn(world, name); }
    std::string FocusedName() const {
        const engine::Selectable* focused = engine::UiSystem::Focused(world);
        return focused ? focused->gameObject().name : "nothing";
    }
    engine::Vec2 Centre(std::string_view name) const {
        return world.Find(name)->GetComponent<engine::RectTransform>()->screenRect().center();
    }

    engine::LogCapture log;
    engine::World world;
};

}  // namespace testsupport
