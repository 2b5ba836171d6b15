/*
 * Keeps the product catalogue, fetched through one shared request, and a map of rotation times
 * with an alarm for each rotating category. Tick starts a refresh in ShopCatalogueServices when an
 * alarm rings; the reply comes back through UpdateShopRefreshData, which arms the next alarm and
 * so closes the loop. Newly fetched player data restarts that loop. The services must be set
 * before OnInjected and the first Tick, since both paths call them.
 */
#include "game/Shop/ShopCatalogueProvider.h"

#include "engine/log/Log.h"
#include "game/Shop/ShopCatalogueServices.h"

#include <exception>

namespace game {

ShopCatalogueProvider::ShopCatalogueProvider(GetShopCatalogueEndpoint& getShopCatalogueEndpoint,
                                             InitDataProvider& initDataProvider, engine::FrameLoop& loop)
    : _getShopCatalogueEndpoint(getShopCatalogueEndpoint), _initDataProvider(initDataProvider), _loop(loop) {}

ShopCatalogueProvider::~ShopCatalogueProvider() {
    _lifetime.Cancel();
    if (_pendingFetch) {
        // Ends the wait of callers parked in GetCatalogue, which would otherwise never be resumed.
        // The fetch itself notices the cancelled token when it resumes.
        _pendingFetch->TrySetCanceled();
    }
}

void ShopCatalogueProvider::Inject(engine::di::Injector& injector) {
    SetShopCatalogueServices(*injector.Resolve<ShopCatalogueServices>());
}

void ShopCatalogueProvider::OnInjected() {
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &ShopCatalogueProvider::OnInitDataFetched);
    GetCatalogue(false).Forget();
}

void ShopCatalogueProvider::UpdateShopRefreshData(
    const std::map<std::string, ShopCategoryData>& shopRefreshTime) {
    // Rotation replies may arrive out of order (both categories rotate at once, and each reply carries
    // both): a category's older rotation does not replace the newer one already held.
    std::map<std::string, ShopCategoryData> updated = shopRefreshTime;
    for (auto& [category, data] : updated) {
        const ShopCategoryData* held = FindCategory(category);
        // Only a strictly later held time wins: 14:00 held against 12:00 in the reply keeps the
        // held entry whole, item ids included, while equal times take the reply's entry.
        if (held && held->NextRefreshDateTimeUtc > data.NextRefreshDateTimeUtc) {
            data = *held;
        }
    }
    // A held category that the new map lacks is dropped here, and Arm then leaves its alarm as it
    // was.
    _shopRefreshTime = std::move(updated);
    Arm(CosmeticsCategory, _cosmeticsRefresh);
    Arm(DecorationsCategory, _decorationsRefresh);
}

void ShopCatalogueProvider::Arm(const char* category, CategoryRefresh& refresh) {
    const ShopCategoryData* data = FindCategory(category);
    // An empty StartedFor equals no time, so after a reset even a rotation time used before arms
    // the alarm again.
    if (!data || data->NextRefreshDateTimeUtc == refresh.StartedFor) {
        return;
    }
    refresh.ArmedFor = data->NextRefreshDateTimeUtc;
    refresh.Alarm.Arm(_loop.Time(), refresh.ArmedFor);
}

std::vector<std::string> ShopCatalogueProvider::GetCurrentCatalogue(const std::string& category) const {
    const ShopCategoryData* data = FindCategory(category);
    return data ? data->CurrentCatalogue : std::vector<std::string>();
}

engine::DateTime ShopCatalogueProvider::GetTime(const std::string& category) const {
    const ShopCategoryData* data = FindCategory(category);
    return data ? data->NextRefreshDateTimeUtc : engine::DateTime::MinValue();
}

engine::Task<std::shared_ptr<const ShopCatalogue>>
ShopCatalogueProvider::GetCatalogue(bool forceRefreshCatalogue) {
    if (_catalogue && !forceRefreshCatalogue) {
        co_return _catalogue;
    }
    if (_pendingFetch) {
        // One fetch at a time: wait for it. Its transport failure cancels this wait.
        engine::Task<void> pending = _pendingFetch->GetTask();
        co_await pending;
        co_return _catalogue;
    }

    // The token and the completion source live in the coroutine frame, so after the await a
    // destroyed provider can be recognised without reading a member.
    const engine::CancellationToken lifetime = _lifetime.Token();
    const auto pending = std::make_shared<engine::TaskCompletionSource<void>>();
    _pendingFetch = pending;
    EndpointResult<ShopCatalogue> result;
    std::exception_ptr failure;
    try {
        result = co_await _getShopCatalogueEndpoint.GetShopCatalogue();
    } catch (...) {
        // Held instead of rethrown, so that the lifetime check comes first and the waiters are
        // released on this path too.
        failure = std::current_exception();
    }
    if (lifetime.IsCancellationRequested()) {
        pending->TrySetCanceled();
        co_return nullptr;
    }
    // Cleared before the waiters are released, so one that calls again at once can start a new
    // fetch instead of finding the finished one.
    _pendingFetch.reset();
    if (failure) {
        engine::Log::Warning("The shop catalogue could not be fetched: {0}",
                             engine::DescribeException(failure));
        pending->TrySetCanceled();
        // After a failed forced fetch this is the catalogue held from before; it is null only when
        // there was none.
        co_return _catalogue;
    }
    if (result.IsSuccessful && result.Result) {
        _catalogue = std::make_shared<const ShopCatalogue>(std::move(*result.Result));
    } else {
        engine::Log::Error("A problem occurred while getting the shop catalogue");
        // An unsuccessful reply is held as an empty catalogue, unlike a transport failure, so
        // later unforced calls return it without fetching.
        _catalogue = std::make_shared<const ShopCatalogue>();
    }
    // Copied before the waiters are released, so the returned value does not depend on what they
    // do to the member.
    const std::shared_ptr<const ShopCatalogue> catalogue = _catalogue;
    pending->TrySetResult();
    co_return catalogue;
}

void ShopCatalogueProvider::Tick() {
    TickCategory(CosmeticsCategory, _cosmeticsRefresh);
    TickCategory(DecorationsCategory, _decorationsRefresh);
}

void ShopCatalogueProvider::TickCategory(const char* category, CategoryRefresh& refresh) {
    if (refresh.Alarm.TryRing(_loop.Time())) {
        // Recorded before the refresh starts, because its reply leads back to Arm, which must
        // already know that this time has been used.
        refresh.StartedFor = refresh.ArmedFor;
        _shopCatalogueServices->RefreshAsync(category, false).Forget();
    }
}

void ShopCatalogueProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    // The new data may carry a rotation time that was already used; without the reset, Arm would
    // refuse it.
    _cosmeticsRefresh.StartedFor.reset();
    _decorationsRefresh.StartedFor.reset();
    const auto& initData = args.InitData();
    if (initData && initData->ShopRefreshData) {
        // If the old map stayed, a later time in it would win the comparison in
        // UpdateShopRefreshData.
        _shopRefreshTime.clear(); // the fetched player data replaces what was held
        UpdateShopRefreshData(initData->ShopRefreshData->ShopRefreshTime);
    } else {
        // One call serves both categories, since each reply carries both rotations.
        _shopCatalogueServices->RefreshAsync(CosmeticsCategory, false).Forget();
    }
}

// The pointer leads into _shopRefreshTime, so it must not be used after the map is replaced or
// cleared.
const ShopCategoryData* ShopCatalogueProvider::FindCategory(const std::string& category) const {
    const auto found = _shopRefreshTime.find(category);
    return found == _shopRefreshTime.end() ? nullptr : &found->second;
}

} // namespace game
