#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/AiNpcChat/NpcChatComponent.h"

namespace game {

class NpcPlayerRelationship;

// The friendship level labels: "lvl N" for the level and the new level, "lvl N-1" for the previous one.
class NpcChatRelationshipTextDisplay : public engine::scene::Component {
public:
    // Authored.
    void SetSource(NpcChatComponent* source) { _source = source; }
    void SetLabels(engine::ui::Label* level, engine::ui::Label* newLevel, engine::ui::Label* prevLevel);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::scene::Handle<NpcChatComponent> _source;
    engine::scene::Handle<engine::ui::Label> _level;
    engine::scene::Handle<engine::ui::Label> _newLevel;
    engine::scene::Handle<engine::ui::Label> _prevLevel;
    NpcPlayerRelationship* _relationship = nullptr;
    NpcPlayerRelationship::UpdatedEvent::ScopedConnection _updated;
};

} // namespace game
