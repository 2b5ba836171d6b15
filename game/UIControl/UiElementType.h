/*
 * Identifies the root views and supplies the names used to turn those identifiers into text. The
 * enum values are the keys that connect a display request, a template and a cached view, while the
 * table at the end feeds the generic enum naming code behind ToText.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>
#include <string>

namespace game {

// The root views; exactly one is displayed at a time. 12 and 13 are not used.
enum class UiElementType {
    // The default of templates and views whose type has not been set.
    None = 0,
    UserNameSelection = 1,
    Chat = 2,
    LiveTalk = 3,
    NpcSelect = 4,
    NpcCustomization = 5,
    MainMenu = 6,
    Activities = 7,
    Settings = 8,
    SignInSelect = 9,
    EmailSignIn = 10,
    EmailSignUp = 11,
    // Numbering resumes after the gap; a value of 12 has no table entry, so ToText gives "12".
    Inventory = 14,
    Shop = 15,
    Rewards = 16,
    Memories = 17,
    Caring = 18,
    DecorationEdit = 19,
    Social = 20,
    UserOnboarding = 21,
    InitialOnboarding = 22,
};

// The enumerator's name, or its number when it has none.
std::string ToText(UiElementType type);

} // namespace game

// Keep this in step with the enum: an enumerator added without a row here still compiles, but its
// text becomes its number. The array size is deduced from the rows, so no count needs updating.
template <> struct engine::json::EnumNames<game::UiElementType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::UiElementType>>({
        {game::UiElementType::None, "None"},
        {game::UiElementType::UserNameSelection, "UserNameSelection"},
        {game::UiElementType::Chat, "Chat"},
        {game::UiElementType::LiveTalk, "LiveTalk"},
        {game::UiElementType::NpcSelect, "NpcSelect"},
        {game::UiElementType::NpcCustomization, "NpcCustomization"},
        {game::UiElementType::MainMenu, "MainMenu"},
        {game::UiElementType::Activities, "Activities"},
        {game::UiElementType::Settings, "Settings"},
        {game::UiElementType::SignInSelect, "SignInSelect"},
        {game::UiElementType::EmailSignIn, "EmailSignIn"},
        {game::UiElementType::EmailSignUp, "EmailSignUp"},
        {game::UiElementType::Inventory, "Inventory"},
        {game::UiElementType::Shop, "Shop"},
        {game::UiElementType::Rewards, "Rewards"},
        {game::UiElementType::Memories, "Memories"},
        {game::UiElementType::Caring, "Caring"},
        {game::UiElementType::DecorationEdit, "DecorationEdit"},
        {game::UiElementType::Social, "Social"},
        {game::UiElementType::UserOnboarding, "UserOnboarding"},
        {game::UiElementType::InitialOnboarding, "InitialOnboarding"},
    });
};
