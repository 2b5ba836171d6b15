/*
 * Turns an authored colour into its catalogue record, adding the preview colour to the shared base
 * fields.
 */
#include "game/UnlockableSystem/Decoration/DecorationColorUnlockable.h"

#include "game/UnlockableSystem/BasicData/DecorationColorBasicData.h"

namespace game {

std::shared_ptr<UnlockableBasicData> DecorationColorUnlockable::GetBasicData() const {
    auto data = std::make_shared<DecorationColorBasicData>();
    // The cast assigns the base part alone and keeps the derived type.
    static_cast<UnlockableBasicData&>(*data) = UnlockableBasicData::FromUnlockable(*this);
    data->PreviewColor = PreviewColor;
    return data;
}

} // namespace game
