#pragma once

#include "engine/async/Task.h"
#include "engine/time/DateTime.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/ShopCategoryData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The shop's products and the rotation state of its rotating categories.
class IShopCatalogueProvider {
public:
    // The rotating categories.
    static constexpr const char* CosmeticsCategory = "Cosmetics";
    static constexpr const char* DecorationsCategory = "Decorations";

    virtual ~IShopCatalogueProvider() = default;

    // Takes a new rotation map (category name -> rotation) and re-arms the timers of the categories it has.
    virtual void UpdateShopRefreshData(const std::map<std::string, ShopCategoryData>& shopRefreshTime) = 0;
    // The item ids of the category's current rotation; empty for a category the map lacks.
    virtual std::vector<std::string> GetCurrentCatalogue(const std::string& category) const = 0;
    // When the category rotates next (UTC); the minimum date for a category the map lacks.
    virtual engine::DateTime GetTime(const std::string& category) const = 0;
    // The catalogue, fetched once and kept; null when the fetch failed in transport (the next call fetches
    // again). One fetch is in flight at a time: a call meanwhile waits for it, and fails with
    // OperationCanceledException when that fetch fails in transport. Forcing fetches again even when a
    // catalogue is held.
    virtual engine::Task<std::shared_ptr<const ShopCatalogue>> GetCatalogue(bool forceRefreshCatalogue) = 0;
};

} // namespace game
