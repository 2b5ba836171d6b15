/*
 * Wraps the stored list in an already completed task, without loading anything.
 */
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"

namespace game {

engine::Task<ItemTemplateList> ItemTemplateScriptableObjectProvider::GetItemsList() {
    return engine::Task<ItemTemplateList>::FromResult(_itemTemplates);
}

} // namespace game
