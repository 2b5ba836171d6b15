#pragma once

#include "engine/async/Exceptions.h"
#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "game/NpcVisual/Customization/CustomizationType.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <exception>
#include <memory>
#include <vector>

namespace game {

// One body part's dresser on a companion model: it loads the item's asset from the catalogue and switches
// the part's meshes and materials.
//
// Only the item last asked for is shown: when a load ends after another item was asked for, its asset is
// given back and nothing is applied. The asset of the item shown is held until it is replaced or the model
// is destroyed; a model's destruction cancels its loads.
class NpcCustomizerBase : public engine::scene::Component {
public:
    virtual bool CanEquipCustomizationType(CustomizationType customizationType) const = 0;
    virtual engine::Task<void> ApplyCustomization(UnlockableId id) = 0;

    void Inject(engine::di::Injector& injector) override;
    void OnDestroy() override;

protected:
    // The item's asset with one reference taken, held as the shown item's, when the load succeeds and `id`
    // is still `wanted()` when it ends; otherwise null, with any reference taken given back.
    template <class T>
    engine::Task<std::shared_ptr<T>> LoadWanted(UnlockableId id, const UnlockableId* wanted) {
        std::shared_ptr<T> asset;
        std::exception_ptr error;
        try {
            asset = co_await _unlockableLoader->LoadUnlockable<T>(id, GetDestroyCancellationToken());
        } catch (const engine::OperationCanceledException&) {
            co_return nullptr; // the model is being destroyed
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            engine::Log::Error("Could not load the outfit item {0}: {1}", id.ToString(),
                               engine::DescribeException(error));
            co_return nullptr;
        }
        if (!asset) {
            co_return nullptr;
        }
        if (!wanted->Equals(id)) {
            _unlockableLoader->UnloadUnlockable(id);
            co_return nullptr;
        }
        ReleaseHeldAsset();
        _heldAssetId = id;
        co_return asset;
    }

    // Gives back the asset held for the item shown, if any.
    void ReleaseHeldAsset();
    UnlockableCategory CategoryOf(const UnlockableId& id) const;

private:
    IUnlockableLoader* _unlockableLoader = nullptr;
    UnlockableId _heldAssetId = UnlockableId::None;
};

} // namespace game
