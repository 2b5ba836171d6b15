#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/Helpers/EndpointRequestSender.h"
#include "game/Inventory/InventoryProvider.h"

#include <string>
#include <string_view>

namespace game {

// Fills the inventory on the development server: 99 of every item template, then the counts the server
// answers with. Not bound, and nothing in the game calls it.
class DevSetInventoryDataEndpoint {
public:
    // The setting that holds the development server's root address.
    static constexpr std::string_view ServerAddressSetting = "DevServerPrimaryUrl";
    static constexpr int MaxItemCount = 99;

    DevSetInventoryDataEndpoint(EndpointRequestSender& sender, InventoryProvider& inventoryProvider,
                                std::string serverAddress);

    // A POST to the server's root address with the signed-in user's token and a JSON object of every
    // template id with 99. A reply that is not empty is read as counts by id, each set in the inventory in
    // the reply's order. Raises std::invalid_argument, before anything is sent, unless the server is the
    // backend's own host; exchange failures as every backend call does; the parse error of an unreadable
    // reply (then no count has changed).
    engine::Task<void> SetMaxInventory();

private:
    EndpointRequestSender& _sender;
    InventoryProvider& _inventoryProvider;
    std::string _serverAddress;
};

} // namespace game
