#pragma once

#include "game/Endpoints/SetDecorationEndpoint.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/WorldVisuals/Decorations/DecorationChoicesProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationData.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"

#include <map>
#include <string>

namespace game {

// The decoration editor's state: the slots changed since the last save or discard (each with its record
// from before its first change) and the starting record of every slot opened in the editor, which counts
// as unchanged. Changes show in the room at once (through the local records); a save posts them.
class DecorationLocationServices {
public:
    DecorationLocationServices(DecorationLocationDataProvider& decorationLocationDataProvider,
                               DecorationLocationProvider& decorationLocationProvider,
                               DecorationChoicesProvider& decorationChoicesProvider,
                               IUnlockableLoader& unlockableLoader,
                               SetDecorationEndpoint& setDecorationEndpoint);

    // The record with its repairs: an object the catalogue does not file as a decoration becomes the
    // slot's default decoration; then a colour it does not file as a decoration colour becomes the
    // object's default colour.
    DecorationLocationData
    MakeDecorationLocationDataSafe(const std::string& locationId,
                                   DecorationLocationData decorationLocationData) const;

    // The slot shows that decoration in its default colour.
    void TrySetDecoration(const std::string& decorationLocationId, const UnlockableId& decorationId);
    // The slot shows its current decoration in that colour.
    void TrySetColor(const std::string& decorationLocationId, const UnlockableId& colorId);
    // Stores the slot's current record as its state before the changes, unless one is stored already.
    void TryDirtyDecorationData(const std::string& decorationLocationId);
    bool DoDecorationDataChangesExist() const { return !_dirtyDecorationLocationData.empty(); }
    bool IsLocationDirty(const std::string& decorationLocationId) const {
        return _dirtyDecorationLocationData.contains(decorationLocationId);
    }

    // Posts the changed slot (every changed slot for an empty id) without waiting, and forgets its state
    // before the changes and its starting record.
    void SaveLocationChanges(const std::string& currentLocationId);
    // Gives the changed slot (every changed slot for an empty id) its state before the changes back.
    void DiscardLocationChanges(const std::string& currentLocationId);
    // Forgets the slot's starting record.
    void UpdateOriginalIndices(const std::string& currentLocationId);
    // The slot's starting record: the remembered one, or else `decorationLocationData`, remembered now.
    DecorationLocationData TryGetIndex(const std::string& locationId,
                                       const DecorationLocationData& decorationLocationData);

private:
    void SaveLocation(const std::string& locationId);

    DecorationLocationDataProvider& _decorationLocationDataProvider;
    DecorationLocationProvider& _decorationLocationProvider;
    DecorationChoicesProvider& _decorationChoicesProvider;
    IUnlockableLoader& _unlockableLoader;
    SetDecorationEndpoint& _setDecorationEndpoint;
    std::map<std::string, DecorationLocationData> _dirtyDecorationLocationData;
    std::map<std::string, DecorationLocationData> _originalIndices;
};

} // namespace game
