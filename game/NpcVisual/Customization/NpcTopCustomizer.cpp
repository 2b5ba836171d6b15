/*
 * Shows a top, or the upper half of a full-body piece, by switching five meshes and setting one
 * material. Both asset types carry NpcTopDetails, so both paths finish in ApplyDetails once
 * LoadWanted returns the asset, and the meshes keep their earlier state until then. An id of any
 * other category changes nothing.
 */
#include "game/NpcVisual/Customization/NpcTopCustomizer.h"

#include "game/NpcVisual/Customization/OutfitMaterials.h"
#include "game/UnlockableSystem/Unlockables/NpcFullBodyUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcTopUnlockable.h"

namespace game {

void NpcTopCustomizer::SetObjects(engine::scene::GameObject* longSleeveObject,
                                  engine::scene::GameObject* shortSleeveObject,
                                  engine::scene::GameObject* straplessObject,
                                  engine::scene::GameObject* tankTopObject,
                                  engine::scene::GameObject* vNeckObject) {
    _longSleeveObject = longSleeveObject;
    _shortSleeveObject = shortSleeveObject;
    _straplessObject = straplessObject;
    _tankTopObject = tankTopObject;
    _vNeckObject = vNeckObject;
}

void NpcTopCustomizer::SetRenderers(const std::vector<engine::render::Renderer*>& renderers) {
    _renderers.assign(renderers.begin(), renderers.end());
}

engine::Task<void> NpcTopCustomizer::ApplyCustomization(UnlockableId id) {
    // Asking again for the item already chosen starts no second load, even while the first is
    // still running.
    if (id == _topId) {
        co_return;
    }
    const UnlockableCategory category = CategoryOf(id);
    if (category == UnlockableCategory::Top) {
        // Recorded before the wait: if A is loading when B is asked for, _topId is B by the time A
        // ends, so A is unloaded and not shown.
        _topId = id;
        if (const auto top = co_await LoadWanted<NpcTopUnlockable>(id, &_topId)) {
            ApplyDetails(top->NpcTopDetails);
        }
    } else if (category == UnlockableCategory::FullBody) {
        _topId = id;
        if (const auto piece = co_await LoadWanted<NpcFullBodyUnlockable>(id, &_topId)) {
            ApplyDetails(piece->NpcTopDetails);
        }
    }
}

void NpcTopCustomizer::ApplyDetails(const NpcTopDetails& details) {
    // Sleeves and cut are chosen independently, so a long-sleeved V-neck shows two meshes at once.
    SetObjectActive(_longSleeveObject, details.SleeveType == SleeveType::LongSleeve);
    SetObjectActive(_shortSleeveObject, details.SleeveType == SleeveType::ShortSleeve);
    SetObjectActive(_straplessObject, details.TopType == TopType::Strapless);
    SetObjectActive(_tankTopObject, details.TopType == TopType::TankTop);
    SetObjectActive(_vNeckObject, details.TopType == TopType::VNeck);
    SetOutfitMaterial(_renderers, details.Material);
}

} // namespace game
