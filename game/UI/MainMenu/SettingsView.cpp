/*
 * Keeps the settings widgets, the stored preferences and the audio mixer in step. OnEnable copies
 * the stored state into the widgets and the mixer, and the handlers carry the player's changes
 * back. Inject has to come first, because the handlers use the preferences, volume settings and
 * services it stores without checking them. Logout runs as a task that may outlast the view.
 */
#include "game/UI/MainMenu/SettingsView.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "engine/text/WhiteSpace.h"
#include "game/Audio/SoundEffectsHandler.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/GameKernel/GameSceneReload.h"
#include "game/Notifications/NotificationValues.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/MemoriesGameScreen.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace game {

namespace {

// Writes the shortest text that reads back as the same float, with a point in every locale, so
// TryParseNumber can take it again: 0.1f gives "0.1". No float needs 32 characters in this form,
// which is why the error code is not looked at.
std::string NumberText(float value) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

} // namespace

void SettingsView::SetParts(const Parts& parts) {
    _inputText = parts.InputText;
    _notificationsAllowedText = parts.NotificationsAllowedText;
    _voiceThreshold = parts.VoiceThreshold;
    _sfxToggle = parts.SfxToggle;
    _musicToggle = parts.MusicToggle;
}

void SettingsView::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
    _auth = injector.Resolve<IOrvellsFirebaseAuth>();
    // May be null; LogoutAsync then signs out but can only log that there is no reload.
    _sceneReload = injector.TryResolve<GameSceneReload>();
    _preferences = injector.Resolve<engine::IPreferences>();
    _volumeSettings.emplace(*_preferences);
}

void SettingsView::OnEnable() {
    if (!_preferences) {
        return;
    }
    // A mixer given through SetAudioMixer takes precedence. As long as there is none, each
    // enabling looks again, since the effects handler may not exist yet.
    if (!_audioMixer) {
        if (const SoundEffectsHandler* effects = SoundEffectsHandler::Instance()) {
            _audioMixer = effects->GetAudioMixer();
        }
    }
    if (engine::scene::GameObject* threshold = _voiceThreshold.Get()) {
        threshold->SetActive(_flags.IsDebugVersion);
    }
    if (engine::ui::InputField* field = _inputText.Get(); field && _preferences->HasKey(VoiceThresholdKey)) {
        field->SetTextWithoutNotify(NumberText(_preferences->GetFloat(VoiceThresholdKey, 0.0f)));
    }
    if (engine::ui::Label* label = _notificationsAllowedText.Get();
        label && _preferences->HasKey(NotificationValues::IsNotificationsAllowedKey)) {
        label->SetText(_preferences->GetInt(NotificationValues::IsNotificationsAllowedKey, 0) == 1 ? OnText
                                                                                                   : OffText);
    }

    // Read anew at each enabling, because these are the levels ApplyToggle goes back to when a
    // toggle is switched on.
    _previousSFXVolume = _volumeSettings->GetSfxVolumeLevel();
    _previousMusicVolume = _volumeSettings->GetMusicVolumeLevel();
    const bool sfxOn = _volumeSettings->IsSfxOn();
    const bool musicOn = _volumeSettings->IsMusicOn();
    // Set without notifying: from the second enabling on the handlers are attached, and a
    // notification would make them write the mixer and the settings again.
    if (engine::ui::Toggle* toggle = _sfxToggle.Get()) {
        toggle->SetIsOnWithoutNotify(sfxOn);
    }
    if (engine::ui::Toggle* toggle = _musicToggle.Get()) {
        toggle->SetIsOnWithoutNotify(musicOn);
    }
    SetMixerDecibels(AudioVolumeSettings::SfxVolumeParameter, _volumeSettings->GetSfxDecibels());
    SetMixerDecibels(AudioVolumeSettings::MusicVolumeParameter, _volumeSettings->GetMusicDecibels());

    // OnEnable runs at every showing, but the connections last until OnDestroy, so the toggles are
    // subscribed only the first time. This comes after the toggles have their stored state.
    if (!_togglesAttached) {
        _togglesAttached = true;
        if (engine::ui::Toggle* toggle = _sfxToggle.Get()) {
            _sfxChanged = toggle->ValueChanged().Subscribe(this, &SettingsView::OnSfxToggleChanged);
        }
        if (engine::ui::Toggle* toggle = _musicToggle.Get()) {
            _musicChanged = toggle->ValueChanged().Subscribe(this, &SettingsView::OnMusicToggleChanged);
        }
    }
}

void SettingsView::OnDestroy() {
    _sfxChanged = {};
    _musicChanged = {};
}

void SettingsView::OnSfxToggleChanged(engine::ui::Toggle* /*sender*/, const bool& isOn) {
    ApplyToggle(AudioVolumeSettings::SfxVolumeParameter, isOn, _previousSFXVolume);
    _volumeSettings->SetSfxOn(isOn);
}

void SettingsView::OnMusicToggleChanged(engine::ui::Toggle* /*sender*/, const bool& isOn) {
    ApplyToggle(AudioVolumeSettings::MusicVolumeParameter, isOn, _previousMusicVolume);
    _volumeSettings->SetMusicOn(isOn);
}

void SettingsView::ApplyToggle(std::string_view parameter, bool isOn, float& previousVolume) {
    if (isOn) {
        SetMixerDecibels(parameter, AudioVolumeSettings::LinearToDecibels(previousVolume));
        return;
    }
    float decibels = 0.0f;
    // The level has to be read before the group is muted, as afterwards only the muted value would
    // be found. Without a mixer or the parameter, the previous level stays as it was.
    if (_audioMixer && _audioMixer->GetFloat(parameter, decibels)) {
        // Turns decibels back into a linear level, the form LinearToDecibels takes when the toggle
        // is switched on: 0 dB gives 1, -20 dB gives 0.1.
        previousVolume = std::pow(10.0f, decibels / 20.0f);
    }
    SetMixerDecibels(parameter, AudioVolumeSettings::MutedDecibels);
}

void SettingsView::SetMixerDecibels(std::string_view parameter, float decibels) {
    if (_audioMixer) {
        _audioMixer->SetFloat(parameter, decibels);
    }
}

void SettingsView::OpenMemoriesView() {
    _gameScreenController->ShowGameScreen<MemoriesGameScreen>();
}

void SettingsView::ToggleNotifications() {
    // Only a stored 1 counts as allowed, so with no stored value the first call shows ON and
    // stores 1.
    const bool wasAllowed = _preferences->GetInt(NotificationValues::IsNotificationsAllowedKey, 0) == 1;
    if (engine::ui::Label* label = _notificationsAllowedText.Get()) {
        label->SetText(wasAllowed ? OffText : OnText);
    }
    _preferences->SetInt(NotificationValues::IsNotificationsAllowedKey, wasAllowed ? 0 : 1);
    _preferences->Save();
}

void SettingsView::SetVoiceThreshold() {
    engine::ui::InputField* field = _inputText.Get();
    if (!field) {
        return;
    }
    if (const std::optional<float> threshold = TryParseNumber(field->GetText())) {
        _preferences->SetFloat(VoiceThresholdKey, *threshold);
        _preferences->Save();
    }
}

std::optional<float> SettingsView::TryParseNumber(std::string_view text) {
    const std::string trimmed = engine::Trim(text);
    std::string_view digits = trimmed;
    // std::from_chars accepts a minus but no plus, so one plus is removed by hand: "+1.5" is read
    // as "1.5". A minus behind it must be refused here, because the remaining "-1" would parse.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return std::nullopt; // "+-1"
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // Each test catches something else: "1e50" is out of float's range and sets the error, "1.5x"
    // parses but stops before the x, and "inf" and "nan" parse to the end without an error.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void SettingsView::Logout() {
    if (_loggingOut) {
        return;
    }
    // Blocks a second sign-out while one is under way. The flag is cleared only when signing out
    // fails with something other than a cancellation, so that the player can try again; after a
    // success it stays set.
    _loggingOut = true;
    LogoutAsync().Forget();
}

engine::Task<void> SettingsView::LogoutAsync() {
    // The services outlive this view within the scene; the view itself may be gone once signed out.
    IOrvellsFirebaseAuth* auth = _auth;
    GameSceneReload* sceneReload = _sceneReload;
    // With the services in locals and the view behind a handle, nothing after the await reads a
    // member through this, which may be dangling by then.
    engine::scene::Handle<SettingsView> self(this);
    try {
        co_await auth->SignOut();
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        engine::Log::Error("Sign-out failed");
        engine::Log::Exception(std::current_exception());
        if (SettingsView* view = self.Get()) {
            view->_loggingOut = false;
        }
        co_return;
    }
    if (sceneReload) {
        sceneReload->ReloadToSignIn();
    } else {
        engine::Log::Error("Signed out, but the scene cannot be reloaded here");
    }
}

} // namespace game
