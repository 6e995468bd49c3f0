/*
 * Writes the scene's object tree as indented JSON by appending to one string. SceneTreeJson writes
 * the head and passes each root to AppendObject, which recurses through the children. Names and
 * texts go through JsonString, which replaces malformed bytes so that the output stays valid
 * UTF-8.
 */
#include "automation/SceneDump.h"

#include <cstdio>

#include "GameObject.h"
#include "World.h"
#include "automation/WidgetQuery.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned int minimum = 0;
    unsigned int code = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The minimum rejects overlong forms: C0 AF decodes to 0x2F, which fits in one byte and is
    // below 0x80.
    if (code < minimum || code > 0x10FFFF || surrogate) return 0;
    return length;
}

void AppendIndent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

// Ends without a comma or newline, because the caller decides what follows.
void AppendObject(std::string& out, const GameObject& object, int depth) {
    // Starts with a comma, so it may only be used after the name has been written.
    const auto field = [&](std::string_view name) {
        out += ",\n";
        AppendIndent(out, depth + 1);
        out += JsonString(name);
        out += ": ";
    };
    AppendIndent(out, depth);
    out += "{\n";
    AppendIndent(out, depth + 1);
    out += "\"name\": " + JsonString(object.name);
    field("active");
    out += object.activeSelf() ? "true" : "false";
    field("activeInHierarchy");
    out += object.activeInHierarchy() ? "true" : "false";
    if (const auto text = OwnText(object)) {
        field("text");
        out += JsonString(*text);
    }
    if (object.GetComponent<RectTransform>()) {
        field("shown");
        out += UiSystem::IsShown(object) ? "true" : "false";
    }
    const auto& children = object.transform().children();
    if (!children.empty()) {
        field("children");
        out += "[\n";
        // Tracks what was written, not the position, so a destroyed first child leaves no stray
        // comma.
        bool first = true;
        for (const Transform* child : children) {
            if (child->gameObject().destroyed()) continue;
            if (!first) out += ",\n";
            first = false;
            // The children key sits at depth + 1, so its elements go one level deeper.
            AppendObject(out, child->gameObject(), depth + 2);
        }
        out += "\n";
        AppendIndent(out, depth + 1);
        out += "]";
    }
    out += "\n";
    AppendIndent(out, depth);
    out += "}";
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
    return out + "\"";
}

std::string SceneTreeJson(const World& world) {
    std::string out = "{\n  \"scene\": " + JsonString(world.activeScene()) +
                      ",\n  \"frame\": " + std::to_string(world.time().frameCount()) +
                      ",\n  \"objects\": [";
    bool first = true;
    for (const GameObject* root : world.RootObjects()) {
        out += first ? "\n" : ",\n";
        first = false;
        AppendObject(out, *root, 2);
    }
    // first is still true when there were no roots, and the array then closes on the same line as
    // [].
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace engine
