/*
 * Answers from a cache, and on a miss borrows the asset just long enough to copy its preview
 * handle.
 */
#include "game/UnlockableSystem/UnlockablePreviewProvider.h"

#include <memory>
#include <utility>

namespace game {

UnlockablePreviewProvider::UnlockablePreviewProvider(IUnlockableLoader& unlockableLoader)
    : _unlockableLoader(unlockableLoader) {}

engine::Task<std::optional<std::string>>
UnlockablePreviewProvider::GetPreview(UnlockableId id, engine::CancellationToken cancellation) {
    if (const auto found = _previews.find(id); found != _previews.end()) {
        co_return found->second;
    }
    const std::shared_ptr<UnlockableBase> unlockable =
        co_await _unlockableLoader.LoadUnlockable(id, std::move(cancellation));
    std::optional<std::string> preview;
    if (unlockable && !unlockable->PreviewSprite.empty()) {
        preview = unlockable->PreviewSprite;
    }
    // The handle has been copied by now, so the reference can go.
    _unlockableLoader.UnloadUnlockable(id);
    // An empty result is cached too, which spares items without a picture another load.
    _previews.insert_or_assign(id, preview);
    co_return preview;
}

} // namespace game
