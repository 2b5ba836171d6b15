/*
 * Switches the lower body to the piece an id names: the id's category picks the kind of asset to
 * load, and either kind ends in ApplyDetails with its bottom details. Both categories share
 * _bottomId, so a full-body piece and a bottom replace each other; an id of another category
 * changes nothing.
 */
#include "game/NpcVisual/Customization/NpcBottomCustomizer.h"

#include "game/NpcVisual/Customization/OutfitMaterials.h"
#include "game/UnlockableSystem/Unlockables/NpcBottomUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcFullBodyUnlockable.h"

namespace game {

void NpcBottomCustomizer::SetObjects(engine::scene::GameObject* pantsObject,
                                     engine::scene::GameObject* skirtObject) {
    _pantsObject = pantsObject;
    _skirtObject = skirtObject;
}

void NpcBottomCustomizer::SetRenderers(const std::vector<engine::render::Renderer*>& renderers) {
    _renderers.assign(renderers.begin(), renderers.end());
}

engine::Task<void> NpcBottomCustomizer::ApplyCustomization(UnlockableId id) {
    if (id == _bottomId) {
        co_return;
    }
    const UnlockableCategory category = CategoryOf(id);
    if (category == UnlockableCategory::Bottom) {
        // Recorded before the await, so a repeated request for the same id returns at the check
        // above while the first load is still running.
        _bottomId = id;
        if (const auto bottom = co_await LoadWanted<NpcBottomUnlockable>(id, &_bottomId)) {
            ApplyDetails(bottom->NpcBottomDetails);
        }
    } else if (category == UnlockableCategory::FullBody) {
        _bottomId = id;
        if (const auto piece = co_await LoadWanted<NpcFullBodyUnlockable>(id, &_bottomId)) {
            ApplyDetails(piece->NpcBottomDetails);
        }
    }
}

void NpcBottomCustomizer::ApplyDetails(const NpcBottomDetails& details) {
    // Both objects are set each time, so changing from pants to a skirt also hides the pants; a
    // type that is neither hides both.
    SetObjectActive(_pantsObject, details.BottomType == BottomType::Pants);
    SetObjectActive(_skirtObject, details.BottomType == BottomType::Skirt);
    SetOutfitMaterial(_renderers, details.Material);
}

} // namespace game
