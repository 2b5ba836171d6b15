/*
 * Builds the text of a price, amount first: 5 and Coins give "5 Coins".
 */
#include "game/UnlockableSystem/Npcs/NpcUnlockableCriteria.h"

#include "engine/text/Format.h"

namespace game {

std::string NpcUnlockableCriteria::GetRequirementText() const {
    // Empty without a table entry; ToText then steps in.
    const auto name = engine::json::EnumName(Criteria);
    return engine::Format("{0} {1}", Amount, name ? std::string(*name) : engine::ToText(Criteria));
}

} // namespace game
