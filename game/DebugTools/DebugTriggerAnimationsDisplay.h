#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Dropdown.h"

namespace game {

class DebugAnimationServices;
class NpcAnimationPresetProvider;

// A debug panel drop-down of the companion's reactions: choosing one has the companion play it.
class DebugTriggerAnimationsDisplay : public engine::scene::Component {
public:
    // Authored.
    void SetDropDown(engine::ui::Dropdown* dropDown) { _dropDown = dropDown; }

    // Fills the drop-down with the name of each reaction preset's emotion, in the presets' order.
    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

    // Plays the reaction whose emotion is named exactly by the drop-down's caption; nothing otherwise.
    void DropDownAnimationPlay();

private:
    engine::scene::Handle<engine::ui::Dropdown> _dropDown;
    NpcAnimationPresetProvider* _npcAnimationPresetProvider = nullptr;
    DebugAnimationServices* _debugAnimationServices = nullptr;
    engine::Event<int, engine::ui::Dropdown>::ScopedConnection _valueChanged;
};

} // namespace game
