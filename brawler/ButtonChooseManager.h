#pragma once
// The character choice: which look the player fights in (sent in JOIN and dressing the own
// fighter), its highlight among the portraits and the large picture of it.
#include <string>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "brawler/BrawlerLooks.h"
#include "ui/Widgets.h"

namespace GangFighter {

class ButtonChooseManager : public engine::Component {
  public:
    static engine::Ref<ButtonChooseManager> instance;

    // Set by the scene before Awake.
    int maxCharacters = kLookCount;  // not used by any operation
    /// One highlight per character, shown on the chosen one.
    std::vector<engine::Ref<engine::Image>> character_selected_images;
    /// One picture per character, each an object with an Image that carries the portrait.
    std::vector<engine::Ref<engine::GameObject>> sprites;
    /// The large picture of the chosen character.
    engine::Ref<engine::Image> characterImg;
    /// The chosen character's name under the large picture.
    engine::Ref<engine::Text> txtCharacterName;
    int current_character = 0;

    void Awake() override;

    /// The character buttons call it with their index. An index without a picture and a
    /// highlight changes nothing.
    void ChooseCharacter(int _current_character);

  private:
    void Show(int index, bool shown) const;
};

}  // namespace GangFighter
