#pragma once
// The lobby's carousel of the five gunners: the arrows step through them, the name text and
// the preview follow, and the index is read at each Play for the join or respawn.
#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "anim/Animator.h"
#include "shooter2d/Gunners.h"
#include "ui/Widgets.h"

namespace Shooter2D {

class ButtonChooseManager : public engine::Component {
  public:
    static engine::Ref<ButtonChooseManager> instance;

    // Set by the scene before Awake.
    /// The preview's animator: it takes the gunners' preview triggers.
    engine::Ref<engine::Animator> charAnim;
    int maxCharacters = kGunnerCount;
    engine::Ref<engine::Text> txtCharName;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> prevButton;
    int currentAvatar = 0;

    void Awake() override;

    void NextAvatar();
    void PrevAvatar();
    /// Shows the name of avatar `index`; another index leaves the text as it is.
    void SetAvatarTextName(int index);

  private:
    void Take(int avatar);
    /// Hides the arrow that has nowhere to go.
    void CheckButtonStatus();
};

}  // namespace Shooter2D
