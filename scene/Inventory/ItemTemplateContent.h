#pragma once

#include "game/Inventory/IInventoryTemplateLoader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace scene {

// The item template files the scene lists, relative to the content root, in authored order.
const std::vector<std::string>& ItemTemplateAddresses();

// Reads every listed item template. Throws for a missing or unreadable one.
game::ItemTemplateList LoadItemTemplates(const std::filesystem::path& contentRoot);

} // namespace scene
