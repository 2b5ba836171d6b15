#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialTooltipLocationType.h"

#include <map>
#include <memory>

namespace game {

class TutorialTooltipLocationBase;

// The tooltip locations that exist now, at most one per type. Locations are held through checked
// handles: a destroyed location reads as missing.
class TutorialTooltipLocationProvider {
public:
    using RegisteredEvent = engine::Event<engine::EmptyArgs, TutorialTooltipLocationProvider>;

    // Keeps the first location of a type: a second one is logged and ignored. A new registration raises
    // LocationRegisteredEvent.
    void RegisterTooltip(TutorialTooltipLocationBase& location, TutorialTooltipLocationType type);
    // Expires when the registry goes: a location that outlives it (its scene ends after the container)
    // then registers and unregisters nothing.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }
    // Removes whatever location holds the type. Raises nothing.
    void UnregisterTooltip(TutorialTooltipLocationType type);
    // Removes the type's entry only when it is this location (a location that ends leaves another's
    // registration alone).
    void UnregisterTooltip(const TutorialTooltipLocationBase& location, TutorialTooltipLocationType type);
    // Throws std::invalid_argument when no location of the type exists.
    TutorialTooltipLocationBase& GetTooltipLocation(TutorialTooltipLocationType type) const;
    bool TryGetTooltipLocation(TutorialTooltipLocationType type,
                               TutorialTooltipLocationBase*& location) const;
    // False for None.
    bool TooltipLocationExists(TutorialTooltipLocationType type) const;

    RegisteredEvent& LocationRegisteredEvent() { return _locationRegisteredEvent; }

private:
    std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
    TutorialTooltipLocationBase* Find(TutorialTooltipLocationType type) const;

    std::map<TutorialTooltipLocationType, engine::scene::Handle<TutorialTooltipLocationBase>> _locations;
    RegisteredEvent _locationRegisteredEvent;
};

} // namespace game
