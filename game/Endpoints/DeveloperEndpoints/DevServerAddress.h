#pragma once

#include <string_view>

namespace game {

// The development server's addresses carry the player's token, so they must lead to the backend's own
// host: the same scheme, host and port as the backend's base address. Throws std::invalid_argument naming
// the setting when the address is not set, is not a plain http or https address, or leads to another host.
void EnsureDevServerOnBackendHost(std::string_view settingName, std::string_view address,
                                  std::string_view backendBaseUrl);

} // namespace game
