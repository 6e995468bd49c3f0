#include "shooter2d/ButtonChooseManager.h"

#include <algorithm>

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
    if (currentAvatar == 0) {
        prev->SetActive(false);
        next->SetActive(true);
        return;
    }
    prev->SetActive(true);
    next->SetActive(currentAvatar < maxCharacters - 1);
}

}  // namespace Shooter2D
