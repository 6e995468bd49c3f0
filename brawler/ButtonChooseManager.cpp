#include "brawler/ButtonChooseManager.h"

#include <cstddef>
#include <string>

namespace GangFighter {

engine::Ref<ButtonChooseManager> ButtonChooseManager::instance;

void ButtonChooseManager::Awake() {
    // A later chooser stays as it is and leaves the live one in charge.
    if (instance) return;
    instance = this;
    current_character = 0;
    for (std::size_t i = 0; i < character_selected_images.size(); ++i)
        Show(static_cast<int>(i), false);
    ChooseCharacter(0);
}

void ButtonChooseManager::ChooseCharacter(int _current_character) {
    // Checked first, so a stray index leaves the choice whole rather than half changed.
    if (_current_character < 0 || static_cast<std::size_t>(_current_character) >= sprites.size() ||
        static_cast<std::size_t>(_current_character) >= character_selected_images.size())
        return;
    const int previous = current_character;
    current_character = _current_character;
    const std::size_t chosen = static_cast<std::size_t>(current_character);
    if (engine::Image* large = characterImg.get()) {
        const engine::GameObject* sprite = sprites[chosen].get();
        const engine::Image* picture = sprite ? sprite->GetComponent<engine::Image>() : nullptr;
        if (picture) large->picture = picture->picture;
    }
    if (engine::Text* name = txtCharacterName.get(); name && chosen < kLooks.size())
        name->text = std::string(kLooks[chosen].name);
    // Hidden before shown, so choosing the chosen one keeps its highlight.
    Show(previous, false);
    Show(current_character, true);
}

void ButtonChooseManager::Show(int index, bool shown) const {
    if (index < 0 || static_cast<std::size_t>(index) >= character_selected_images.size()) return;
    if (engine::Image* highlight = character_selected_images[static_cast<std::size_t>(index)].get())
        highlight->gameObject().SetActive(shown);
}

}  // namespace GangFighter
