#pragma once

#include <string>

namespace game {

// What an item grid or detail panel shows. Sprites are named handles.
class IDisplayableItem {
public:
    virtual ~IDisplayableItem() = default;
    virtual std::string GetItemPreview() const = 0;
    virtual std::string GetItemName() const = 0;
    virtual std::string GetItemDescription() const = 0;
};

} // namespace game
