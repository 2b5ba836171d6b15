#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "game/Endpoints/GetShopCatalogueEndpoint.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "game/Utils/GameClockAlarm.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ShopCatalogueServices;

// The shop catalogue (fetched when the container starts, then kept) and the rotation state of "Cosmetics"
// and "Decorations", with one timer each on the game clock. Each rotation time starts exactly one natural
// refresh; a timer is armed again only by the next rotation data, and not for a rotation time whose
// natural refresh has already started (the reply to one category's rotation can still carry the other's
// old time while that one is being rotated). A player's data fetch arms the timers afresh; one without
// rotation data starts a natural refresh of "Cosmetics".
class ShopCatalogueProvider final : public IShopCatalogueProvider, public engine::di::ITickable {
public:
    ShopCatalogueProvider(GetShopCatalogueEndpoint& getShopCatalogueEndpoint,
                          InitDataProvider& initDataProvider,
                          engine::FrameLoop& loop = engine::FrameLoop::Current());
    ~ShopCatalogueProvider() override;
    ShopCatalogueProvider(const ShopCatalogueProvider&) = delete;
    ShopCatalogueProvider& operator=(const ShopCatalogueProvider&) = delete;

    // The services that carry out the natural refreshes. Set before OnInjected; Inject resolves them (they
    // are injected with this provider in turn).
    void SetShopCatalogueServices(ShopCatalogueServices& shopCatalogueServices) {
        _shopCatalogueServices = &shopCatalogueServices;
    }
    void Inject(engine::di::Injector& injector);
    // Subscribes to the player-data fetches and starts the catalogue fetch without waiting.
    void OnInjected();

    void UpdateShopRefreshData(const std::map<std::string, ShopCategoryData>& shopRefreshTime) override;
    std::vector<std::string> GetCurrentCatalogue(const std::string& category) const override;
    engine::DateTime GetTime(const std::string& category) const override;
    engine::Task<std::shared_ptr<const ShopCatalogue>> GetCatalogue(bool forceRefreshCatalogue) override;

    // Starts the natural refresh of each category whose rotation time the game clock has reached.
    void Tick() override;

private:
    // One rotating category's timer.
    struct CategoryRefresh {
        GameClockAlarm Alarm;
        // The rotation time the alarm is armed for, and the last one whose natural refresh started.
        engine::DateTime ArmedFor;
        std::optional<engine::DateTime> StartedFor;
    };

    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    const ShopCategoryData* FindCategory(const std::string& category) const;
    void Arm(const char* category, CategoryRefresh& refresh);
    void TickCategory(const char* category, CategoryRefresh& refresh);

    GetShopCatalogueEndpoint& _getShopCatalogueEndpoint;
    InitDataProvider& _initDataProvider;
    engine::FrameLoop& _loop;
    ShopCatalogueServices* _shopCatalogueServices = nullptr;

    std::shared_ptr<const ShopCatalogue> _catalogue;
    // The fetch in flight.
    std::shared_ptr<engine::TaskCompletionSource<void>> _pendingFetch;
    std::map<std::string, ShopCategoryData> _shopRefreshTime;
    CategoryRefresh _cosmeticsRefresh;
    CategoryRefresh _decorationsRefresh;
    engine::CancellationTokenSource _lifetime;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
