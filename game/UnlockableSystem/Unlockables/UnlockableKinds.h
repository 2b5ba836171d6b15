/*
 * Ties each "$type" name to the concrete item class it stands for, under the common base
 * UnlockableBase. Code that reads items through a base pointer needs this specialisation visible
 * before it instantiates the reader, which is why the reader's source includes this header.
 */
#pragma once

// The closed list of authored item kinds that a catalogue item's data asset may name in its "$type".

#include "engine/json/JsonCodec.h"
#include "game/UnlockableSystem/Decoration/DecorationColorUnlockable.h"
#include "game/UnlockableSystem/Decoration/DecorationUnlockable.h"
#include "game/UnlockableSystem/Npcs/NpcUnlockable.h"
#include "game/UnlockableSystem/Unlockables/HatUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcBottomUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcFullBodyUnlockable.h"
#include "game/UnlockableSystem/Unlockables/NpcTopUnlockable.h"

// A new kind needs a row here and its header included above. The quoted name is what data assets
// carry, so changing one would stop existing assets of that kind from matching.
template <> struct engine::json::PolymorphicTypes<game::UnlockableBase> {
    static constexpr auto Table =
        Subtypes<game::UnlockableBase>("UnlockableBase", Subtype<game::HatUnlockable>("HatUnlockable"),
                                       Subtype<game::NpcTopUnlockable>("NpcTopUnlockable"),
                                       Subtype<game::NpcBottomUnlockable>("NpcBottomUnlockable"),
                                       Subtype<game::NpcFullBodyUnlockable>("NpcFullBodyUnlockable"),
                                       Subtype<game::NpcUnlockable>("NpcUnlockable"),
                                       Subtype<game::DecorationUnlockable>("DecorationUnlockable"),
                                       Subtype<game::DecorationColorUnlockable>("DecorationColorUnlockable"));
};
