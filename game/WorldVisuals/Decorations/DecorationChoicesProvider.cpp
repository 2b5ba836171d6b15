/*
 * Builds lookup tables from the catalogue's registration events and answers the editor's questions
 * from them. OnInjected starts the flow, OnUnlockableRegistered sorts records into the tables by
 * their dynamic type, and the choice queries filter by ownership at the time of the call, so an
 * unlock needs no update here.
 */
#include "game/WorldVisuals/Decorations/DecorationChoicesProvider.h"

#include "engine/text/Format.h"
#include "game/UnlockableSystem/BasicData/DecorationBasicData.h"
#include "game/UnlockableSystem/BasicData/DecorationColorBasicData.h"

#include <stdexcept>

namespace game {

DecorationChoicesProvider::DecorationChoicesProvider(IUnlockableLoader& unlockableLoader,
                                                     UnlockedIdsProvider& unlockedIdsProvider)
    : _unlockableLoader(unlockableLoader), _unlockedIdsProvider(unlockedIdsProvider) {}

void DecorationChoicesProvider::OnInjected() {
    _unlockableRegistered = _unlockableLoader.UnlockableRegisteredEvent().Subscribe(
        this, &DecorationChoicesProvider::OnUnlockableRegistered);
}

// A record of another type, or a null one, matches neither cast and is passed over.
void DecorationChoicesProvider::OnUnlockableRegistered(IUnlockableLoader* /*sender*/,
                                                       const UnlockableRegisteredArgs& args) {
    const UnlockableBasicData* record = args.UnlockableBasicData.get();
    if (const auto* decoration = dynamic_cast<const DecorationBasicData*>(record)) {
        _categoryChoices[decoration->DecorationCategory].emplace_back(decoration->UnlockableId);
        std::vector<UnlockableId>& colors = _colorChoices[decoration->UnlockableId];
        // Assigned rather than appended, so the list holds just this record's colours. The ids are
        // not looked up here, so a colour may register after the decoration that names it.
        colors.assign(decoration->ColorSelectionIds.begin(), decoration->ColorSelectionIds.end());
        _defaultColors[decoration->UnlockableId] = UnlockableId(decoration->DefaultColorId);
    } else if (const auto* color = dynamic_cast<const DecorationColorBasicData*>(record)) {
        _colors[color->UnlockableId] = color->PreviewColor;
    }
}

std::vector<UnlockableId>
DecorationChoicesProvider::GetDecorationCategoryChoices(DecorationCategory category) const {
    std::vector<UnlockableId> owned;
    const auto found = _categoryChoices.find(category);
    if (found == _categoryChoices.end()) {
        return owned;
    }
    for (const UnlockableId& id : found->second) {
        if (_unlockedIdsProvider.IsUnlocked(id)) {
            owned.push_back(id);
        }
    }
    return owned;
}

std::vector<DecorationColorChoice>
DecorationChoicesProvider::GetDecorationColorChoices(const UnlockableId& decorationId) const {
    std::vector<DecorationColorChoice> owned;
    const auto found = _colorChoices.find(decorationId.ToString());
    if (found == _colorChoices.end()) {
        return owned;
    }
    for (const UnlockableId& colorId : found->second) {
        // Ownership is tested first, so a colour the player lacks is skipped even when the
        // catalogue does not know it, and only an owned one can reach the throw below. With
        // colours a, b and c, of which b and c are owned, the result is b, c.
        if (!_unlockedIdsProvider.IsUnlocked(colorId)) {
            continue;
        }
        const auto color = _colors.find(colorId.ToString());
        if (color == _colors.end()) {
            throw std::logic_error(
                engine::Format("The decoration `{0}` names the colour `{1}`, which is not a "
                               "catalogue colour",
                               decorationId.ToString(), colorId.ToString()));
        }
        owned.push_back(DecorationColorChoice{colorId, color->second});
    }
    return owned;
}

// Unlike the choices, the default is returned whether or not the player owns it.
UnlockableId DecorationChoicesProvider::GetDefaultColorId(const UnlockableId& decorationId) const {
    const auto found = _defaultColors.find(decorationId.ToString());
    return found == _defaultColors.end() ? UnlockableId::None : found->second;
}

} // namespace game
