/*
 * Writes the current relationship level into up to three labels. Refresh runs on each enable and
 * on each update event from the source, and reads the level afresh each time, so no copy of it can
 * go stale.
 */
#include "game/UI/AiNpcChat/NpcChatRelationshipTextDisplay.h"

#include "engine/di/Container.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"

#include <string>

namespace game {

void NpcChatRelationshipTextDisplay::SetLabels(engine::ui::Label* level, engine::ui::Label* newLevel,
                                               engine::ui::Label* prevLevel) {
    _level = level;
    _newLevel = newLevel;
    _prevLevel = prevLevel;
}

void NpcChatRelationshipTextDisplay::Inject(engine::di::Injector& injector) {
    _relationship = injector.Resolve<NpcPlayerRelationship>();
}

void NpcChatRelationshipTextDisplay::OnInjected() {
    if (NpcChatComponent* source = _source.Get()) {
        _updated = source->RelationshipUpdatedEvent().Subscribe(
            this, [this](const void*, const engine::EmptyArgs&) { Refresh(); });
    }
}

void NpcChatRelationshipTextDisplay::OnEnable() {
    Refresh();
}

void NpcChatRelationshipTextDisplay::OnDestroy() {
    _updated.Disconnect();
}

// Needs the injected relationship, so Inject must have run before the first enable. Level 4 gives
// "lvl 4", "lvl 4" and "lvl 3"; the previous level is plain subtraction, so level 1 shows "lvl 0".
// Unset labels are skipped.
void NpcChatRelationshipTextDisplay::Refresh() {
    const int level = _relationship->RelationshipLevel();
    const std::string text = "lvl " + std::to_string(level);
    if (auto* label = _level.Get()) {
        label->SetText(text);
    }
    if (auto* label = _newLevel.Get()) {
        label->SetText(text);
    }
    if (auto* label = _prevLevel.Get()) {
        label->SetText("lvl " + std::to_string(level - 1));
    }
}

} // namespace game
