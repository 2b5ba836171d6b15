#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/Audio/ILocalTaskCompletion.h"
#include "game/Audio/SoundType.h"

#include <type_traits>

namespace game {

// Plays a sound effect when its button is clicked, at the main camera's position (the origin without a
// main camera); silent while the care slot it is set to has its task complete.
class UIButtonSound : public engine::scene::Component {
public:
    // Editor values.
    void SetSoundType(game::SoundType soundType) { _soundType = soundType; }
    void SetButton(engine::ui::Button* button) { _button = button; }
    // The care slot of the button (a scene component that answers IsLocalTaskComplete), or none.
    template <class TSlot> void SetCaringSlot(TSlot* slot) {
        static_assert(std::is_base_of_v<engine::scene::Component, TSlot> &&
                          std::is_base_of_v<ILocalTaskCompletion, TSlot>,
                      "a caring slot is a scene component that answers IsLocalTaskComplete");
        _caringSlotComponent = slot;
        _caringSlot = slot;
    }

    // Binds PlaySound to the button's click.
    void OnInjected() override;

    // "SoundEffectsHandler instance not found!" when no handler runs.
    void PlaySound();

private:
    game::SoundType _soundType = game::SoundType::ButtonPress;
    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<engine::scene::Component> _caringSlotComponent;
    const ILocalTaskCompletion* _caringSlot = nullptr;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
