#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcVisual/Customization/NpcCustomizationData.h"

#include <optional>
#include <string>

namespace game {

class IUnlockableLoader;
class NpcCustomizationServices;
class NpcModel;
class NpcModelFactory;
class NpcSelectionServices;
class NpcSpawnProvider;

// The shop's preview of an outfit piece: a model of the selected companion in the room's place, wearing a
// copy of its outfit with the piece put on by the outfit rules, while the room's companion is hidden. The
// saved outfit does not change.
class ShopCosmeticPreviewController : public engine::scene::Component {
public:
    void SetForCosmetic(const std::string& cosmeticId);
    // Destroys the preview model, if any, and shows the room's companion again.
    void ClearClone();

    NpcModel* PreviewModel() const { return _clone.Get(); }
    // The outfit the preview model was given; none without a preview.
    const std::optional<NpcCustomizationData>& PreviewOutfit() const { return _previewOutfit; }

    void Inject(engine::di::Injector& injector) override;
    void OnDestroy() override;

private:
    NpcModelFactory* _npcModelFactory = nullptr;
    NpcSpawnProvider* _npcSpawnProvider = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcCustomizationServices* _npcCustomizationServices = nullptr;
    IUnlockableLoader* _unlockableLoader = nullptr;

    engine::scene::Handle<NpcModel> _clone;
    std::optional<NpcCustomizationData> _previewOutfit;
};

} // namespace game
