/*
 * Holds the fixed list of item template files and reads them from a content root into the list
 * type the inventory takes.
 */
#include "scene/Inventory/ItemTemplateContent.h"

#include "scene/ContentRecords.h"

namespace scene {

const std::vector<std::string>& ItemTemplateAddresses() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> addresses{"items/gift_flower.json", "items/gift_teddy.json",
                                                    "items/food_apple.json", "items/food_cake.json",
                                                    "items/care_medicine.json"};
    return addresses;
}

game::ItemTemplateList LoadItemTemplates(const std::filesystem::path& contentRoot) {
    const auto records = ReadContentRecords<game::ItemTemplate>(contentRoot, ItemTemplateAddresses());
    return game::ItemTemplateList(records.begin(), records.end());
}

} // namespace scene
