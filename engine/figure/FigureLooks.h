#pragma once
// The humanoid's looks: a set of colours for skin, shirt, trousers, shoes and an accent, and a
// head piece that changes its outline (helmet, hood, crest or hair). A figure and its ragdoll
// keep their mesh parts in a LookParts, which dresses them in a look and shows or hides them.
#include <optional>
#include <string_view>
#include <vector>

#include "Math.h"
#include "Ref.h"
#include "figure/Skeleton.h"

namespace engine {

class GameObject;
class MeshRenderer;

enum class HeadPiece { Helmet, Hood, Crest, Hair };

struct FigureLook {
    std::string_view name;
    Color skin;
    Color shirt;
    Color trousers;
    Color shoes;
    Color accent;  // belt and head piece
    HeadPiece headPiece;

    Color ColorOf(PartRole role) const;
};

int FigureLookCount();
/// The look at `index`; throws std::out_of_range naming the index when there is none.
const FigureLook& FigureLookAt(int index);

/// The dressable mesh parts of one body: each wears its role's colour, and a head piece shows
/// only with the look that has it.
class LookParts {
  public:
    void Add(MeshRenderer& renderer, PartRole role, std::optional<HeadPiece> piece = {});
    /// Throws std::out_of_range (changing nothing) for an index without a look.
    void ApplyLook(int index);
    int look() const { return look_; }
    void SetVisible(bool visible);
    bool visible() const { return visible_; }
    std::size_t size() const { return parts_.size(); }

  private:
    struct Part {
        Ref<MeshRenderer> renderer;
        PartRole role;
        std::optional<HeadPiece> piece;
    };
    void Refresh();
    void Dress(const Part& part, const FigureLook& look) const;
    std::vector<Part> parts_;
    int look_ = 0;
    bool visible_ = true;
};

/// Builds the mesh parts of one bone (its limb, plus the neck, eyes, belt and every head piece
/// where they belong) as children of `boneObject`, and adds them to `parts`.
void AddBoneParts(GameObject& boneObject, Bone bone, LookParts& parts);

}  // namespace engine
