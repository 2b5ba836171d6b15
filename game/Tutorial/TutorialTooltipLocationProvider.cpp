/*
 * Maps each location type to a handle and answers lookups from it. All lookups go through Find,
 * which makes an absent entry and an entry whose location was destroyed look the same: nullptr.
 */
#include "game/Tutorial/TutorialTooltipLocationProvider.h"

#include "engine/log/Log.h"
#include "game/Tutorial/TutorialTooltipLocationBase.h"

#include <stdexcept>
#include <string>

namespace game {

void TutorialTooltipLocationProvider::RegisterTooltip(TutorialTooltipLocationBase& location,
                                                      TutorialTooltipLocationType type) {
    // A dead entry does not count as existing. If a ShopItem location was destroyed without
    // unregistering, the next ShopItem location simply overwrites its entry.
    if (Find(type)) {
        engine::Log::Error("TooltipTextLocation `{0}` already exists", ToName(type));
        return;
    }
    // Stored before the event, because listeners look the type up while handling it.
    _locations[type] = engine::scene::Handle<TutorialTooltipLocationBase>(location);
    _locationRegisteredEvent.Raise(this);
}

void TutorialTooltipLocationProvider::UnregisterTooltip(TutorialTooltipLocationType type) {
    _locations.erase(type);
}

void TutorialTooltipLocationProvider::UnregisterTooltip(const TutorialTooltipLocationBase& location,
                                                        TutorialTooltipLocationType type) {
    auto found = _locations.find(type);
    // A dead handle can no longer be compared with the location, so its entry is removed whoever
    // owned it; a live entry of another location stays.
    if (found != _locations.end() && (found->second.Get() == &location || !found->second.IsAlive())) {
        _locations.erase(found);
    }
}

TutorialTooltipLocationBase&
TutorialTooltipLocationProvider::GetTooltipLocation(TutorialTooltipLocationType type) const {
    TutorialTooltipLocationBase* location = Find(type);
    if (!location) {
        throw std::invalid_argument("Could not find TooltipTextLocation of type `" +
                                    std::string(ToName(type)) + "`");
    }
    return *location;
}

bool TutorialTooltipLocationProvider::TryGetTooltipLocation(TutorialTooltipLocationType type,
                                                            TutorialTooltipLocationBase*& location) const {
    // The output is written on failure too, as nullptr.
    location = Find(type);
    return location != nullptr;
}

bool TutorialTooltipLocationProvider::TooltipLocationExists(TutorialTooltipLocationType type) const {
    return type != game::TutorialTooltipLocationType::None && Find(type) != nullptr;
}

TutorialTooltipLocationBase* TutorialTooltipLocationProvider::Find(TutorialTooltipLocationType type) const {
    auto found = _locations.find(type);
    return found == _locations.end() ? nullptr : found->second.Get();
}

} // namespace game
