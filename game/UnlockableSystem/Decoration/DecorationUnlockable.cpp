/*
 * Turns an authored decoration into its catalogue record, with references to colours flattened to
 * id strings.
 */
#include "game/UnlockableSystem/Decoration/DecorationUnlockable.h"

#include "game/UnlockableSystem/BasicData/DecorationBasicData.h"

namespace game {

std::shared_ptr<UnlockableBasicData> DecorationUnlockable::GetBasicData() const {
    auto data = std::make_shared<DecorationBasicData>();
    static_cast<UnlockableBasicData&>(*data) = UnlockableBasicData::FromUnlockable(*this);
    data->DecorationCategory = DecorationCategory;
    // The group is optional: null leaves the list empty, while a group of two colours gives two
    // ids in the same order.
    if (DecorationColorSelectionGroup) {
        for (const auto& color : DecorationColorSelectionGroup->ColorSelections) {
            data->ColorSelectionIds.push_back(color.ToString());
        }
    }
    data->DefaultColorId = DefaultDecorationColor.ToString();
    return data;
}

} // namespace game
