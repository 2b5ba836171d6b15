#pragma once

#include <string>
#include <vector>

namespace game {

class DecorationLocation;

// The room's registered decoration slots, in registration order.
class DecorationLocationProvider {
public:
    // A slot whose id is empty or white space is not registered: a warning names its object.
    void RegisterDecorationLocation(DecorationLocation& decorationLocation);
    void UnregisterDecorationLocation(DecorationLocation& decorationLocation);
    // A copy of the set.
    std::vector<DecorationLocation*> GetAllDecorationLocations() const { return _decorationLocations; }
    // The registered slot with that id, or nullptr.
    DecorationLocation* GetDecorationLocation(const std::string& decorationLocationId) const;

private:
    std::vector<DecorationLocation*> _decorationLocations;
};

} // namespace game
