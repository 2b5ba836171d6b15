/*
 * Declares a customizer that serves two slots, so a top and a full-body piece share the same
 * meshes and one remembered id. The objects and renderers come in through the setters and are kept
 * as handles.
 */
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/NpcVisual/Customization/NpcCustomizerBase.h"
#include "game/UnlockableSystem/Unlockables/NpcTopDetails.h"

#include <vector>

namespace game {

// Dresses the companion's upper body from a top or a full-body piece: the sleeve and cut meshes, and the
// piece's material on every renderer of the part.
class NpcTopCustomizer : public NpcCustomizerBase {
public:
    // Authored.
    void SetObjects(engine::scene::GameObject* longSleeveObject, engine::scene::GameObject* shortSleeveObject,
                    engine::scene::GameObject* straplessObject, engine::scene::GameObject* tankTopObject,
                    engine::scene::GameObject* vNeckObject);
    void SetRenderers(const std::vector<engine::render::Renderer*>& renderers);

    // Full-body pieces are accepted too because their assets carry top details of their own.
    bool CanEquipCustomizationType(CustomizationType customizationType) const override {
        return customizationType == CustomizationType::Top ||
               customizationType == CustomizationType::FullBody;
    }
    engine::Task<void> ApplyCustomization(UnlockableId id) override;

    // The item last asked for, which may be a full-body piece or one whose load is still running.
    const UnlockableId& GetTopId() const { return _topId; }

private:
    void ApplyDetails(const NpcTopDetails& details);

    engine::scene::Handle<engine::scene::GameObject> _longSleeveObject;
    engine::scene::Handle<engine::scene::GameObject> _shortSleeveObject;
    engine::scene::Handle<engine::scene::GameObject> _straplessObject;
    engine::scene::Handle<engine::scene::GameObject> _tankTopObject;
    engine::scene::Handle<engine::scene::GameObject> _vNeckObject;
    std::vector<engine::scene::Handle<engine::render::Renderer>> _renderers;
    // LoadWanted reads this through a pointer when a load ends, so it must hold the new id before
    // the wait begins.
    UnlockableId _topId = UnlockableId::None;
};

} // namespace game
