/*
 * Fills a dropdown with the emotion names of the reaction presets and triggers the one that is
 * picked. The caption text is the link between the two steps: OnInjected writes the names, and
 * DropDownAnimationPlay turns the caption back into an emotion for DebugAnimationServices to
 * raise. Both services are optional: without presets the list stays empty, and without the
 * animation service a pick does nothing.
 */
#include "game/DebugTools/DebugTriggerAnimationsDisplay.h"

#include "engine/di/Container.h"
#include "game/DebugTools/DebugAnimationServices.h"
#include "game/NpcVisual/Expressions/EmotionType.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

namespace {

// Matches declared names only, so an option that was written as a number, for an emotion without a
// name, gives no value and plays nothing.
std::optional<EmotionType> EmotionNamedExactly(const std::string& name) {
    for (const auto& entry : engine::json::EnumNames<EmotionType>::Values) {
        if (entry.Name == name) {
            return entry.Value;
        }
    }
    return std::nullopt;
}

} // namespace

void DebugTriggerAnimationsDisplay::Inject(engine::di::Injector& injector) {
    _npcAnimationPresetProvider = injector.TryResolve<NpcAnimationPresetProvider>();
    _debugAnimationServices = injector.TryResolve<DebugAnimationServices>();
}

void DebugTriggerAnimationsDisplay::OnInjected() {
    engine::ui::Dropdown* dropDown = _dropDown.Get();
    if (!dropDown) {
        return;
    }
    dropDown->ClearOptions();
    if (_npcAnimationPresetProvider) {
        std::vector<std::string> names;
        for (const auto& preset : _npcAnimationPresetProvider->GetAllReactionPresets()) {
            if (preset) {
                names.push_back(engine::json::EnumNameOrNumber(preset->MessageEmotion()));
            }
        }
        dropDown->AddOptions(names);
    }
    // Subscribed after the list is filled, so a change raised while the options are set up cannot
    // play a reaction.
    _valueChanged = dropDown->ValueChanged().Subscribe(
        [this](engine::ui::Dropdown*, const int&) { DropDownAnimationPlay(); });
}

void DebugTriggerAnimationsDisplay::DropDownAnimationPlay() {
    engine::ui::Dropdown* dropDown = _dropDown.Get();
    if (!dropDown || !_debugAnimationServices) {
        return;
    }
    // The caption is used and not the index because null presets are skipped: with a null in
    // second place, the third preset is the second option.
    if (const std::optional<EmotionType> emotion = EmotionNamedExactly(dropDown->GetCaption())) {
        _debugAnimationServices->DebugTriggerAnimation(*emotion);
    }
}

} // namespace game
