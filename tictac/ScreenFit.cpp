/*
 * Chooses portrait when the height exceeds the width, so a square screen counts as landscape, and
 * gives the matching reference size to the canvases found on this object and below it.
 */
#include "tictac/ScreenFit.h"

#include <vector>

#include "Application.h"
#include "GameObject.h"
#include "Transform.h"
#include "ui/Canvas.h"

namespace TicTac {
namespace {

void CollectCanvases(engine::GameObject& object, std::vector<engine::Canvas*>& found) {
    if (engine::Canvas* canvas = object.GetComponent<engine::Canvas>()) found.push_back(canvas);
    for (engine::Transform* child : object.transform().children())
        CollectCanvases(child->gameObject(), found);
}

}  // namespace

void ScreenFit::Fit() {
    const int portrait = engine::Screen::height() > engine::Screen::width() ? 1 : 0;
    // The tree is walked only when the orientation changes; the initial -1 matches neither value,
    // so the first call goes through.
    if (portrait == fittedFor_) return;
    fittedFor_ = portrait;
    std::vector<engine::Canvas*> canvases;
    CollectCanvases(gameObject(), canvases);
    for (engine::Canvas* canvas : canvases)
        canvas->referenceResolution = portrait ? portraitReference : landscapeReference;
}

}  // namespace TicTac
