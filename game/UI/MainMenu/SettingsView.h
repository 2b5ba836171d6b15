#pragma once

#include "engine/async/Task.h"
#include "engine/audio/AudioMixer.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/Audio/AudioVolumeSettings.h"
#include "game/Utils/CodeStatics.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class IPreferences;
}

namespace game {

class GameSceneReload;
class GameScreenController;
class IOrvellsFirebaseAuth;

// The settings' root view: the sound-effect and music toggles over the mixer, the notification flag, the
// voice threshold (debug builds), the way to the memories and the logout.
class SettingsView : public engine::scene::Component {
public:
    static constexpr std::string_view VoiceThresholdKey = "voicethreshold";
    static constexpr const char* OnText = "ON";
    static constexpr const char* OffText = "OFF";

    struct Parts {
        engine::ui::InputField* InputText = nullptr;
        engine::ui::Label* NotificationsAllowedText = nullptr;
        engine::scene::GameObject* VoiceThreshold = nullptr;
        engine::ui::Toggle* SfxToggle = nullptr;
        engine::ui::Toggle* MusicToggle = nullptr;
    };

    // Authored.
    void SetParts(const Parts& parts);
    // Without one, the running effects handler's mixer (one mixer serves the whole run).
    void SetAudioMixer(std::shared_ptr<engine::audio::AudioMixer> mixer) { _audioMixer = std::move(mixer); }
    // The build's flags by default.
    void SetBuildFlags(BuildFlags flags) { _flags = flags; }

    void OpenMemoriesView();
    // Flips the stored notification flag (absent counts as off) and shows the new state.
    void ToggleNotifications();
    // Stores the field's number as the voice threshold; any other text changes nothing.
    void SetVoiceThreshold();
    // Signs out, then reloads the scene with a fresh container, which opens on the sign-in choice.
    void Logout();

    // A number written the same in every locale: optional sign, digits, optional fraction and exponent,
    // nothing else around it but white space. Not-a-number, infinities and values out of float's range
    // are refused.
    static std::optional<float> TryParseNumber(std::string_view text);

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnSfxToggleChanged(engine::ui::Toggle* sender, const bool& isOn);
    void OnMusicToggleChanged(engine::ui::Toggle* sender, const bool& isOn);
    // On: the group at its previous level; off: the current level kept as the previous one, then muted.
    void ApplyToggle(std::string_view parameter, bool isOn, float& previousVolume);
    void SetMixerDecibels(std::string_view parameter, float decibels);
    engine::Task<void> LogoutAsync();

    engine::scene::Handle<engine::ui::InputField> _inputText;
    engine::scene::Handle<engine::ui::Label> _notificationsAllowedText;
    engine::scene::Handle<engine::scene::GameObject> _voiceThreshold;
    engine::scene::Handle<engine::ui::Toggle> _sfxToggle;
    engine::scene::Handle<engine::ui::Toggle> _musicToggle;
    std::shared_ptr<engine::audio::AudioMixer> _audioMixer;
    BuildFlags _flags = CodeStatics::Flags();

    GameScreenController* _gameScreenController = nullptr;
    IOrvellsFirebaseAuth* _auth = nullptr;
    GameSceneReload* _sceneReload = nullptr;
    engine::IPreferences* _preferences = nullptr;
    std::optional<AudioVolumeSettings> _volumeSettings;

    float _previousSFXVolume = AudioVolumeSettings::DefaultVolumeLevel;
    float _previousMusicVolume = AudioVolumeSettings::DefaultVolumeLevel;
    bool _togglesAttached = false;
    bool _loggingOut = false;
    engine::Event<bool, engine::ui::Toggle>::ScopedConnection _sfxChanged;
    engine::Event<bool, engine::ui::Toggle>::ScopedConnection _musicChanged;
};

} // namespace game
