#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace game {

// Each catalogue item's preview picture, read once from its authored asset and cached.
class UnlockablePreviewProvider {
public:
    explicit UnlockablePreviewProvider(IUnlockableLoader& unlockableLoader);

    // The item's PreviewSprite (a sprite handle), or nothing when it has none. The first call loads the
    // item's asset, copies the picture and gives the reference back. Load failures propagate.
    engine::Task<std::optional<std::string>> GetPreview(UnlockableId id,
                                                        engine::CancellationToken cancellation = {});

private:
    IUnlockableLoader& _unlockableLoader;
    std::unordered_map<UnlockableId, std::optional<std::string>> _previews;
};

} // namespace game
