/*
 * Evaluates one parsed condition against the world and pairs the verdict with words for what was
 * found. Observe picks a helper by the condition's subject: text and visibility look a widget up
 * by name, a value is asked of ScenarioValues. A failed lookup gives a false verdict with the
 * reason, without comparing. Describe words the awaited side from the condition alone, so it needs
 * no world.
 */
#include "automation/Conditions.h"

#include <cstdio>

#include "GameObject.h"
#include "World.h"
#include "automation/Compare.h"
#include "automation/ScenarioValues.h"
#include "automation/WidgetQuery.h"

namespace engine {
namespace {

using Subject = Condition::Subject;

// A hidden widget shows no text: it compares as empty. A missing one never matches, so a
// misspelt name cannot pass a "!=" check.
Observation ObserveText(const Condition& c, const World& world) {
    const GameObject* widget = FindNamed(world, c.name);
    if (!widget) return {false, "there is no object named " + c.name};
    const std::optional<std::string> text = WidgetText(*widget);
    if (!text) return {false, c.name + " has no text"};
    if (const std::string hidden = WhyHidden(*widget); !hidden.empty()) {
        // Only the verdict uses the empty text. The message keeps the real one, so a failed wait
        // shows that the text was there but hidden.
        return {CompareValues("", c.op, c.expected, false),
                "hidden (" + hidden + "), with text " + Quoted(*text)};
    }
    return {CompareValues(*text, c.op, c.expected, false), Quoted(*text)};
}

// "Hidden" is a widget that exists and is not shown; a missing name is an error in both
// directions.
Observation ObserveVisibility(const Condition& c, const World& world) {
    const GameObject* widget = FindNamed(world, c.name);
    if (!widget) return {false, "there is no object named " + c.name};
    const std::string hidden = WhyHidden(*widget);
    const bool shown = hidden.empty();
    // One equality serves both subjects: for Hidden the right side is false, so a hidden widget
    // gives false == false, which holds.
    return {shown == (c.subject == Subject::Shown), shown ? "shown" : "hidden: " + hidden};
}

Observation ObserveValue(const Condition& c, World& world, const ScenarioValues& values) {
    const std::optional<std::string> value = values.Get(world, c.name);
    if (!value) return {false, "no value named " + c.name + " is published"};
    return {CompareValues(*value, c.op, c.expected, true), Quoted(*value)};
}

}  // namespace

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The cast above keeps bytes from 0x80 up, as in UTF-8 text, out of this branch where
            // char is signed. An escape such as \x1b takes four characters and the terminator,
            // which fits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Observation Observe(const Condition& condition, World& world, const ScenarioValues& values) {
    switch (condition.subject) {
        case Subject::Text:
            return ObserveText(condition, world);
        case Subject::Shown:
        case Subject::Hidden:
            return ObserveVisibility(condition, world);
        case Subject::Value:
            return ObserveValue(condition, world, values);
    }
    // Reached only by a subject outside the enum; the default Observation does not hold.
    return {};
}

std::string Describe(const Condition& c) {
    const std::string comparison =
        std::string(" ") + CompareOpText(c.op) + " " + Quoted(c.expected);
    switch (c.subject) {
        case Subject::Text:
            return "the text of " + c.name + comparison;
        case Subject::Shown:
            return c.name + " shown";
        case Subject::Hidden:
            return c.name + " hidden";
        case Subject::Value:
            return c.name + comparison;
    }
    return {};
}

}  // namespace engine
