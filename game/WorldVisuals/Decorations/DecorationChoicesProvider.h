#pragma once

#include "game/UnlockableSystem/Decoration/DecorationCategory.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"
#include "game/Utils/SerializableColor.h"
#include "game/WorldVisuals/Decorations/DecorationColorChoice.h"

#include <map>
#include <string>
#include <vector>

namespace game {

// The decorations and colours of the catalogue as the editor offers them: per slot kind the decoration
// ids in catalogue order, per decoration its colour ids in authored order and its default colour, per
// colour its preview colour. Filled while the catalogue registers at launch; the queries keep what the
// player owns.
class DecorationChoicesProvider {
public:
    DecorationChoicesProvider(IUnlockableLoader& unlockableLoader, UnlockedIdsProvider& unlockedIdsProvider);

    // Subscribes to the catalogue's registrations.
    void OnInjected();

    // The owned decorations of that kind, in catalogue order; empty for a kind without decorations.
    std::vector<UnlockableId> GetDecorationCategoryChoices(DecorationCategory category) const;
    // The owned colours of the decoration, in authored order; empty for a decoration outside the
    // catalogue. Throws std::logic_error for a colour the decoration names that is not a catalogue colour.
    std::vector<DecorationColorChoice> GetDecorationColorChoices(const UnlockableId& decorationId) const;
    // The decoration's default colour; None for a decoration outside the catalogue.
    UnlockableId GetDefaultColorId(const UnlockableId& decorationId) const;

private:
    void OnUnlockableRegistered(IUnlockableLoader* sender, const UnlockableRegisteredArgs& args);

    IUnlockableLoader& _unlockableLoader;
    UnlockedIdsProvider& _unlockedIdsProvider;
    std::map<DecorationCategory, std::vector<UnlockableId>> _categoryChoices;
    std::map<std::string, std::vector<UnlockableId>> _colorChoices;
    std::map<std::string, SerializableColor> _colors;
    std::map<std::string, UnlockableId> _defaultColors;
    IUnlockableLoader::RegisteredEvent::ScopedConnection _unlockableRegistered;
};

} // namespace game
