/*
 * Holds one map of decoration records keyed by slot id. A player-data fetch replaces the map, then
 * repairs the record of each slot registered at that moment; a lookup of an id without a record
 * adds one, and local writes overwrite single entries. Both repairs go through the services
 * resolved in Inject, so Inject must run before the first fetch or lookup.
 */
#include "game/WorldVisuals/Decorations/DecorationLocationDataProvider.h"

#include "engine/di/Container.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationServices.h"

namespace game {

DecorationLocationDataProvider::DecorationLocationDataProvider(
    InitDataProvider& initDataProvider, DecorationLocationProvider& decorationLocationProvider)
    : _initDataProvider(initDataProvider), _decorationLocationProvider(decorationLocationProvider) {}

void DecorationLocationDataProvider::Inject(engine::di::Injector& injector) {
    _decorationLocationServices = injector.Resolve<DecorationLocationServices>();
}

void DecorationLocationDataProvider::OnInjected() {
    _initDataFetched = _initDataProvider.InitDataFetchedEvent().Subscribe(
        this, &DecorationLocationDataProvider::OnInitDataFetched);
}

void DecorationLocationDataProvider::OnInitDataFetched(InitDataProvider* /*sender*/,
                                                       const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    if (initData && initData->DecorationData) {
        _decorations = initData->DecorationData->Decorations;
    } else {
        _decorations.clear();
    }
    for (DecorationLocation* location : _decorationLocationProvider.GetAllDecorationLocations()) {
        const std::string& id = location->GetDecorationLocationId();
        if (id.empty()) {
            continue;
        }
        // A slot without a saved record goes into the repair as a default-constructed one, and the
        // result is stored, so afterwards each registered slot with an id has an entry.
        const auto found = _decorations.find(id);
        const DecorationLocationData record =
            found == _decorations.end() ? DecorationLocationData() : found->second;
        _decorations[id] = _decorationLocationServices->MakeDecorationLocationDataSafe(id, record);
    }
    // Set before the event, so handlers that ask IsDecorationDataLoaded already get true.
    _isDecorationDataLoaded = true;
    _decorationDataLoaded.Raise(this);
}

DecorationLocationData
DecorationLocationDataProvider::GetLocationData(const std::string& decorationLocationId) {
    if (const auto found = _decorations.find(decorationLocationId); found != _decorations.end()) {
        return found->second;
    }
    DecorationLocationData record;
    if (const DecorationLocation* location =
            _decorationLocationProvider.GetDecorationLocation(decorationLocationId)) {
        record.DecorationObjectId = location->GetDefaultDecoration().ToString();
    }
    record = _decorationLocationServices->MakeDecorationLocationDataSafe(decorationLocationId, record);
    // Kept, so the next lookup of this id returns the same record and GetAllLocationData includes
    // it; the lookup therefore changes state.
    _decorations[decorationLocationId] = record;
    return record;
}

void DecorationLocationDataProvider::SetDecorationLocationDataLocal(
    const std::string& locationId, const DecorationLocationData& decorationLocationData) {
    // Stored as given, without a repair, and before the event, so handlers that look the slot up
    // read the new record.
    _decorations[locationId] = decorationLocationData;
    _locationDataChangedEvent.Raise(this,
                                    DecorationLocationDataChangedArgs{locationId, decorationLocationData});
}

} // namespace game
