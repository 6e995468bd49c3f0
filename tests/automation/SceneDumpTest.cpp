// The scene tree dump: its exact shape for a small tree, and strings that always parse.
#include <gtest/gtest.h>

#include "World.h"
#include "automation/SceneDump.h"
#include "ui/UiBuilder.h"

namespace engine {
namespace {

// Builds small worlds and compares the dump from SceneTreeJson with the whole expected text, so
// field order, indentation and the final line break count as much as the values. The scene is
// registered as a function and built when LoadSceneNow is called with its name. The last test
// checks JsonString by itself, on strings that need escapes or are not valid UTF-8.
TEST(SceneDump, ListsNamesActiveFlagsTextsAndChildren) {
    World world;
    world.RegisterScene("menu", [](World& w) {
        GameObject& canvas = ui::MakeCanvas(w, "Menu");
        ui::MakeText(canvas, "Title", "Say \"hi\"", 30);
        GameObject& panel = ui::MakePanel(canvas, "Panel", Color{});
        // Switching the panel off leaves the child's own flag alone: Hint stays "active": true,
        // but is neither active in the hierarchy nor shown.
        panel.SetActive(false);
        // An empty text still yields a "text" field, while the panel, which has no text, gets
        // none.
        ui::MakeText(panel, "Hint", "", 20);
        // A plain object outside the canvas has no "shown" field, and without children it has no
        // "children" list either.
        w.CreateObject("Network");
    });
    world.LoadSceneNow("menu");
    // The raw string starts right at the brace and includes the line break after the last one. The
    // frame is 0 because the world has not run a frame.
    EXPECT_EQ(SceneTreeJson(world), R"({
  "scene": "menu",
  "frame": 0,
  "objects": [
    {
      "name": "Menu",
      "active": true,
      "activeInHierarchy": true,
      "shown": true,
      "children": [
        {
          "name": "Title",
          "active": true,
          "activeInHierarchy": true,
          "text": "Say \"hi\"",
          "shown": true
        },
        {
          "name": "Panel",
          "active": false,
          "activeInHierarchy": false,
          "shown": false,
          "children": [
            {
              "name": "Hint",
              "active": true,
              "activeInHierarchy": false,
              "text": "",
              "shown": false
            }
          ]
        }
      ]
    },
    {
      "name": "Network",
      "active": true,
      "activeInHierarchy": true
    }
  ]
}
)");
}

TEST(SceneDump, AnEmptyWorldIsAnEmptyList) {
    World world;
    // With no scene loaded the name is an empty string, and the list is written as [] on one line;
    // neither key is dropped.
    EXPECT_EQ(SceneTreeJson(world),
              "{\n  \"scene\": \"\",\n  \"frame\": 0,\n  \"objects\": []\n}\n");
}

TEST(JsonString, EscapesAndReplacesWhatJsonCannotHold) {
    // The text is a std::string because one row contains a zero byte. Its length of 9 is given
    // explicitly, since a plain literal would end after "nul".
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"line\nnext\ttab", R"("line\nnext\ttab")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2\""},
        {"cut \xc3", R"("cut \ufffd")"},                // a sequence cut short
        {"stray \x80 byte", R"("stray \ufffd byte")"},  // a continuation byte alone
        {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
        {"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
        {"too high \xf4\x90\x80\x80", R"("too high \ufffd\ufffd\ufffd\ufffd")"},
    };
    // Valid multi-byte characters pass through unescaped, while bad input is replaced byte by
    // byte: the overlong pair gives two replacement characters, the three surrogate bytes give
    // three and the four bytes beyond the Unicode range give four.
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace engine
