#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/NpcVisual/Customization/NpcCustomizerBase.h"
#include "game/UnlockableSystem/Unlockables/NpcBottomDetails.h"

#include <vector>

namespace game {

// Dresses the companion's lower body from a bottom or a full-body piece: the pants or skirt mesh, and the
// piece's material on every renderer of the part.
class NpcBottomCustomizer : public NpcCustomizerBase {
public:
    // Authored.
    void SetObjects(engine::scene::GameObject* pantsObject, engine::scene::GameObject* skirtObject);
    void SetRenderers(const std::vector<engine::render::Renderer*>& renderers);

    bool CanEquipCustomizationType(CustomizationType customizationType) const override {
        return customizationType == CustomizationType::Bottom ||
               customizationType == CustomizationType::FullBody;
    }
    engine::Task<void> ApplyCustomization(UnlockableId id) override;

    const UnlockableId& GetBottomId() const { return _bottomId; }

private:
    void ApplyDetails(const NpcBottomDetails& details);

    engine::scene::Handle<engine::scene::GameObject> _pantsObject;
    engine::scene::Handle<engine::scene::GameObject> _skirtObject;
    std::vector<engine::scene::Handle<engine::render::Renderer>> _renderers;
    UnlockableId _bottomId = UnlockableId::None;
};

} // namespace game
