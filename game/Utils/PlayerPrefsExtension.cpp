/*
 * Stores booleans as integers, since the values go through the preferences' integer calls.
 */
#include "game/Utils/PlayerPrefsExtension.h"

#include "engine/prefs/IPreferences.h"

namespace game {

void PlayerPrefsExtension::SetBool(engine::IPreferences& preferences, std::string_view key, bool value) {
    preferences.SetInt(key, value ? True : False);
}

bool PlayerPrefsExtension::GetBool(const engine::IPreferences& preferences, std::string_view key,
                                   bool defaultValue) {
    // Any stored number other than True reads as false, even when the default is true.
    return preferences.GetInt(key, defaultValue ? True : False) == True;
}

} // namespace game
