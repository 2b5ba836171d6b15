#pragma once

#include "game/ItemSystem/IDisplayableItem.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// A display item made from a picture (a sprite handle; none when absent), a name and a description.
class CustomDisplayableItem : public IDisplayableItem {
public:
    CustomDisplayableItem(std::optional<std::string> sprite, std::string itemName,
                          std::string itemDescription)
        : _sprite(std::move(sprite)), _itemName(std::move(itemName)),
          _itemDescription(std::move(itemDescription)) {}

    // "" when there is no picture.
    std::string GetItemPreview() const override { return _sprite.value_or(std::string()); }
    std::string GetItemName() const override { return _itemName; }
    std::string GetItemDescription() const override { return _itemDescription; }
    bool HasPreview() const { return _sprite.has_value(); }

private:
    std::optional<std::string> _sprite;
    std::string _itemName;
    std::string _itemDescription;
};

} // namespace game
