#include "shooter2d/ButtonChooseManager.h"

#include <algorithm>

#include "World.h"
#include "ui/UiFocus.h"
#include "ui/UiState.h"

namespace Shooter2D {

engine::Ref<ButtonChooseManager> ButtonChooseManager::instance;

void ButtonChooseManager::Awake() {
    // A later carousel stays as it is and leaves the live one in charge.
    if (instance) return;
    instance = this;
    currentAvatar = 0;
    SetAvatarTextName(0);
    CheckButtonStatus();
}

void ButtonChooseManager::NextAvatar() {
    if (currentAvatar + 1 >= maxCharacters) return;
    Take(std::min(currentAvatar + 1, maxCharacters - 1));
}

void ButtonChooseManager::PrevAvatar() {
    if (currentAvatar - 1 < 0) return;
    Take(std::max(currentAvatar - 1, 0));
}

void ButtonChooseManager::Take(int avatar) {
    currentAvatar = avatar;
    SetAvatarTextName(avatar);
    if (engine::Animator* animator = charAnim.get(); animator && avatar < kGunnerCount)
        animator->SetTrigger(kGunners[static_cast<size_t>(avatar)].previewTrigger);
    CheckButtonStatus();
}

void ButtonChooseManager::SetAvatarTextName(int index) {
    if (index < 0 || index >= kGunnerCount) return;
    if (engine::Text* name = txtCharName.get())
        name->text = kGunners[static_cast<size_t>(index)].name;
}

void ButtonChooseManager::CheckButtonStatus() {
    engine::GameObject* next = nextButton.get();
    engine::GameObject* prev = prevButton.get();
    if (!next || !prev) return;
    const bool showPrev = currentAvatar != 0;
    const bool showNext = currentAvatar == 0 || currentAvatar < maxCharacters - 1;
    // The keys' focus on an arrow that hides goes to the other one, not back to the top.
    engine::World& world = gameObject().world();
    const engine::Selectable* focused = world.ui().focused.get();
    engine::GameObject* focusTo = nullptr;
    if (focused && &focused->gameObject() == prev && !showPrev) focusTo = next;
    if (focused && &focused->gameObject() == next && !showNext) focusTo = prev;
    prev->SetActive(showPrev);
    next->SetActive(showNext);
    if (focusTo)
        if (auto* selectable = focusTo->GetComponent<engine::Selectable>())
            engine::UiFocus::FocusOn(world, *selectable);
}

}  // namespace Shooter2D
