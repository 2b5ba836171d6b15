/*
 * Repairs decoration records and tracks unsaved edits. An edit builds a repaired record, keeps the
 * slot's current record as the one to go back to, then writes the new one to the data provider,
 * which tells its listeners. Saving posts what the data provider holds now and drops the kept
 * record; discarding writes the kept record back. The data provider calls this class for repairs
 * while this class reads and writes through it, so each depends on the other.
 */
#include "game/WorldVisuals/Decorations/DecorationLocationServices.h"

#include "game/WorldVisuals/Decorations/DecorationLocation.h"

#include <vector>

namespace game {

DecorationLocationServices::DecorationLocationServices(
    DecorationLocationDataProvider& decorationLocationDataProvider,
    DecorationLocationProvider& decorationLocationProvider,
    DecorationChoicesProvider& decorationChoicesProvider, IUnlockableLoader& unlockableLoader,
    SetDecorationEndpoint& setDecorationEndpoint)
    : _decorationLocationDataProvider(decorationLocationDataProvider),
      _decorationLocationProvider(decorationLocationProvider),
      _decorationChoicesProvider(decorationChoicesProvider), _unlockableLoader(unlockableLoader),
      _setDecorationEndpoint(setDecorationEndpoint) {}

DecorationLocationData DecorationLocationServices::MakeDecorationLocationDataSafe(
    const std::string& locationId, DecorationLocationData decorationLocationData) const {
    // The object comes first because the default colour below is looked up by the object id. A
    // slot that is not registered has no default, so its object id becomes empty.
    if (!decorationLocationData.DecorationObjectIdExists() ||
        _unlockableLoader.GetUnlockableCategory(decorationLocationData.DecorationObjectId) !=
            UnlockableCategory::Decoration) {
        const DecorationLocation* location = _decorationLocationProvider.GetDecorationLocation(locationId);
        decorationLocationData.DecorationObjectId =
            location ? location->GetDefaultDecoration().ToString() : "";
    }
    if (!decorationLocationData.DecorationColorIdExists() ||
        _unlockableLoader.GetUnlockableCategory(decorationLocationData.DecorationColorId) !=
            UnlockableCategory::DecorationColor) {
        decorationLocationData.DecorationColorId =
            _decorationChoicesProvider.GetDefaultColorId(decorationLocationData.DecorationObjectId)
                .ToString();
    }
    return decorationLocationData;
}

void DecorationLocationServices::TrySetDecoration(const std::string& decorationLocationId,
                                                  const UnlockableId& decorationId) {
    // The record starts without a colour, so the repair picks the default colour of the new
    // decoration instead of keeping the old one.
    DecorationLocationData record;
    record.DecorationObjectId = decorationId.ToString();
    record = MakeDecorationLocationDataSafe(decorationLocationId, record);
    // Has to come before the write, as it reads the record that the write replaces.
    TryDirtyDecorationData(decorationLocationId);
    _decorationLocationDataProvider.SetDecorationLocationDataLocal(decorationLocationId, record);
}

void DecorationLocationServices::TrySetColor(const std::string& decorationLocationId,
                                             const UnlockableId& colorId) {
    DecorationLocationData record;
    // Only the object is taken over from the current record; a colour id that is not a decoration
    // colour falls back to that object's default.
    record.DecorationObjectId =
        _decorationLocationDataProvider.GetLocationData(decorationLocationId).DecorationObjectId;
    record.DecorationColorId = colorId.ToString();
    record = MakeDecorationLocationDataSafe(decorationLocationId, record);
    TryDirtyDecorationData(decorationLocationId);
    _decorationLocationDataProvider.SetDecorationLocationDataLocal(decorationLocationId, record);
}

void DecorationLocationServices::TryDirtyDecorationData(const std::string& decorationLocationId) {
    // The first change decides what a discard restores: going from A to B and then to C keeps A.
    if (!_dirtyDecorationLocationData.contains(decorationLocationId)) {
        _dirtyDecorationLocationData[decorationLocationId] =
            _decorationLocationDataProvider.GetLocationData(decorationLocationId);
    }
}

void DecorationLocationServices::SaveLocation(const std::string& locationId) {
    // Sends the current record, not the kept one. The post is not awaited, so the caller goes on
    // before its result is known.
    _setDecorationEndpoint
        .SetDecorationData(locationId, _decorationLocationDataProvider.GetLocationData(locationId))
        .Forget();
}

void DecorationLocationServices::SaveLocationChanges(const std::string& currentLocationId) {
    if (currentLocationId.empty()) {
        // The ids are copied because clearing the map destroys its keys, which the second loop
        // still needs.
        std::vector<std::string> posted;
        for (const auto& [locationId, before] : _dirtyDecorationLocationData) {
            SaveLocation(locationId);
            posted.push_back(locationId);
        }
        _dirtyDecorationLocationData.clear();
        for (const std::string& locationId : posted) {
            UpdateOriginalIndices(locationId);
        }
        return;
    }
    if (_dirtyDecorationLocationData.contains(currentLocationId)) {
        SaveLocation(currentLocationId);
        _dirtyDecorationLocationData.erase(currentLocationId);
        UpdateOriginalIndices(currentLocationId);
    }
}

void DecorationLocationServices::DiscardLocationChanges(const std::string& currentLocationId) {
    if (currentLocationId.empty()) {
        // Taken out first: the room's handlers may read the editing state.
        const std::map<std::string, DecorationLocationData> dirty = std::move(_dirtyDecorationLocationData);
        // A moved-from map may still hold entries by the standard, so the clear makes it surely
        // empty.
        _dirtyDecorationLocationData.clear();
        for (const auto& [locationId, before] : dirty) {
            _decorationLocationDataProvider.SetDecorationLocationDataLocal(locationId, before);
        }
        return;
    }
    const auto found = _dirtyDecorationLocationData.find(currentLocationId);
    if (found == _dirtyDecorationLocationData.end()) {
        return;
    }
    // Copied before the erase, which destroys the map entry. The erase then precedes the event, so
    // handlers already see the slot as unchanged.
    const DecorationLocationData before = found->second;
    _dirtyDecorationLocationData.erase(found);
    _decorationLocationDataProvider.SetDecorationLocationDataLocal(currentLocationId, before);
}

void DecorationLocationServices::UpdateOriginalIndices(const std::string& currentLocationId) {
    _originalIndices.erase(currentLocationId);
}

DecorationLocationData
DecorationLocationServices::TryGetIndex(const std::string& locationId,
                                        const DecorationLocationData& decorationLocationData) {
    // An existing entry wins and the passed record is ignored, until UpdateOriginalIndices drops
    // the entry.
    const auto [found, inserted] = _originalIndices.try_emplace(locationId, decorationLocationData);
    return found->second;
}

} // namespace game
