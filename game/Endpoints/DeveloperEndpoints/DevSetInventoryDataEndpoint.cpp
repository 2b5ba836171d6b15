/*
 * Asks the development server to set a fixed count for every item template, then copies the counts
 * it returns into the local inventory. The host check precedes the authenticated send, and local
 * counts change only after the whole reply has been parsed.
 */
#include "game/Endpoints/DeveloperEndpoints/DevSetInventoryDataEndpoint.h"

#include "engine/json/JsonCodec.h"
#include "game/Endpoints/DeveloperEndpoints/DevServerAddress.h"

#include <map>
#include <utility>

namespace game {
namespace {

// The name is empty because the full address is passed with each send.
constexpr EndpointDefinition ServerDefinition{"", "POST", "", true};

} // namespace

DevSetInventoryDataEndpoint::DevSetInventoryDataEndpoint(EndpointRequestSender& sender,
                                                         InventoryProvider& inventoryProvider,
                                                         std::string serverAddress)
    : _sender(sender), _inventoryProvider(inventoryProvider), _serverAddress(std::move(serverAddress)) {}

engine::Task<void> DevSetInventoryDataEndpoint::SetMaxInventory() {
    EnsureDevServerOnBackendHost(ServerAddressSetting, _serverAddress, _sender.BackendBaseUrl());
    std::map<std::string, int> counts;
    for (const auto& [id, itemTemplate] : _inventoryProvider.GetAllItemTemplates()) {
        counts[id] = MaxItemCount;
    }
    const std::string reply =
        co_await _sender.SendAsync(ServerDefinition, _serverAddress, engine::json::Write(counts));
    // An empty reply is accepted and leaves the inventory as it was.
    if (reply.empty()) {
        co_return;
    }
    const auto updated = engine::json::ReadOrThrow<engine::json::OrderedMap<std::string, int>>(reply);
    // The server's counts win: if it answers 40 for an id sent with 99, 40 is set.
    for (const auto& [id, count] : updated) {
        _inventoryProvider.UpdateInventoryItem(id, count);
    }
}

} // namespace game
