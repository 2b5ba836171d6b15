/*
 * Keeps plain pointers to the registered slots and answers lookups by walking them in order. The
 * provider does not own the slots, so a slot has to be unregistered before it is destroyed, or the
 * next lookup would read a dead object.
 */
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WhiteSpace.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"

#include <algorithm>

namespace game {

void DecorationLocationProvider::RegisterDecorationLocation(DecorationLocation& decorationLocation) {
    if (engine::IsBlank(decorationLocation.GetDecorationLocationId())) {
        engine::Log::Warning("DecorationLocation `{0}` does not have an assigned DecorationLocationId",
                             decorationLocation.GetGameObject().GetName());
        return;
    }
    // Compares addresses, so registering one slot twice leaves one entry, while two slots with the
    // same id both stay.
    if (std::find(_decorationLocations.begin(), _decorationLocations.end(), &decorationLocation) ==
        _decorationLocations.end()) {
        _decorationLocations.push_back(&decorationLocation);
    }
}

void DecorationLocationProvider::UnregisterDecorationLocation(DecorationLocation& decorationLocation) {
    std::erase(_decorationLocations, &decorationLocation);
}

DecorationLocation*
DecorationLocationProvider::GetDecorationLocation(const std::string& decorationLocationId) const {
    // With equal ids, the slot registered first is found.
    for (DecorationLocation* decorationLocation : _decorationLocations) {
        if (decorationLocation->GetDecorationLocationId() == decorationLocationId) {
            return decorationLocation;
        }
    }
    return nullptr;
}

} // namespace game
