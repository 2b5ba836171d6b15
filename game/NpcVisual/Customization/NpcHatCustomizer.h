#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/NpcVisual/Customization/NpcCustomizerBase.h"

namespace game {

// Puts the hat's model on the companion's head, or takes it off for None.
class NpcHatCustomizer : public NpcCustomizerBase {
public:
    // Authored: where the hat's object goes.
    void SetHatParent(engine::scene::GameObject* hatParent) { _hatParent = hatParent; }

    bool CanEquipCustomizationType(CustomizationType customizationType) const override {
        return customizationType == CustomizationType::Hat;
    }
    engine::Task<void> ApplyCustomization(UnlockableId id) override;

    const UnlockableId& GetHatId() const { return _hatId; }
    engine::scene::GameObject* GetHatObject() const { return _hatObject.Get(); }

private:
    void DestroyHatObject();

    engine::scene::Handle<engine::scene::GameObject> _hatParent;
    UnlockableId _hatId = UnlockableId::None;
    engine::scene::Handle<engine::scene::GameObject> _hatObject;
};

} // namespace game
