#pragma once

#include "engine/events/Event.h"
#include "game/UserData/InitDataProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationData.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataChangedArgs.h"

#include <map>
#include <string>

namespace engine::di {
struct Access;
class Injector;
} // namespace engine::di

namespace game {

class DecorationLocationProvider;
class DecorationLocationServices;

// The choice of every decoration slot: the player's saved choices, repaired where they name nothing the
// catalogue holds, and the editor's local changes. "Not loaded" until the first player-data fetch; every
// fetch replaces the choices. Records of ids that no slot has are kept as they came.
class DecorationLocationDataProvider {
public:
    using DataLoadedEvent = engine::Event<engine::EmptyArgs, DecorationLocationDataProvider>;
    using DataChangedEvent = engine::Event<DecorationLocationDataChangedArgs, DecorationLocationDataProvider>;

    // The repairing services come by injection, as they use this provider in turn.
    DecorationLocationDataProvider(InitDataProvider& initDataProvider,
                                   DecorationLocationProvider& decorationLocationProvider);

    bool IsDecorationDataLoaded() const { return _isDecorationDataLoaded; }
    // The slot's record. Without one, a record of the slot's default decoration is made safe and stored.
    DecorationLocationData GetLocationData(const std::string& decorationLocationId);
    // Stores the record and raises LocationDataChangedEvent.
    void SetDecorationLocationDataLocal(const std::string& locationId,
                                        const DecorationLocationData& decorationLocationData);
    // Every stored record, by slot id.
    const std::map<std::string, DecorationLocationData>& GetAllLocationData() const { return _decorations; }

    // Raised after every player-data fetch.
    DataLoadedEvent& DecorationDataLoaded() { return _decorationDataLoaded; }
    DataChangedEvent& LocationDataChangedEvent() { return _locationDataChangedEvent; }

private:
    friend engine::di::Access;
    void Inject(engine::di::Injector& injector);
    void OnInjected();
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);

    InitDataProvider& _initDataProvider;
    DecorationLocationProvider& _decorationLocationProvider;
    DecorationLocationServices* _decorationLocationServices = nullptr;
    std::map<std::string, DecorationLocationData> _decorations;
    bool _isDecorationDataLoaded = false;
    DataLoadedEvent _decorationDataLoaded;
    DataChangedEvent _locationDataChangedEvent;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
