/*
 * Turns authored sound lists into clips and builds the scene objects that play them.
 * LoadAudioContent reads two JSON records under the content root and converts each entry through
 * MakeClip, so one bad clip aborts the whole load. BuildAudioObjects then takes that content,
 * picks a mixer and wires up a sound effects handler and a looping music source. The effects
 * handler knows its audio source only by template name, which RegisterAudioTemplates supplies.
 */
#include "scene/Audio/AudioSceneObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "scene/ContentRecords.h"

#include <cmath>
#include <stdexcept>

namespace scene {

namespace {

// A clip as the content authors it: a name and a length in seconds.
struct AudioClipRecord {
    std::string Name;
    double Length = 0;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        // The quoted names are the JSON keys, separate from the C++ names: renaming a field is
        // harmless to content, while changing a string is not.
        return engine::json::Record<AudioClipRecord>("AudioClip", Member("Name", &AudioClipRecord::Name),
                                                     Member("Length", &AudioClipRecord::Length));
    }
};

struct SoundEntryRecord {
    game::SoundType SoundType = game::SoundType::ButtonPress;
    AudioClipRecord AudioClip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    bool Is3D = false;
    float SpatialBlend = 0.0f;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<SoundEntryRecord>(
            "SoundEntry", Member("SoundType", &SoundEntryRecord::SoundType),
            Member("AudioClip", &SoundEntryRecord::AudioClip), Member("Volume", &SoundEntryRecord::Volume),
            Member("Pitch", &SoundEntryRecord::Pitch), Member("Loop", &SoundEntryRecord::Loop),
            Member("Is3D", &SoundEntryRecord::Is3D), Member("SpatialBlend", &SoundEntryRecord::SpatialBlend));
    }
};

struct SoundGroupRecord {
    std::vector<SoundEntryRecord> sounds;

    static constexpr auto JsonRecord() {
        return engine::json::Record<SoundGroupRecord>(
            "SoundGroup", engine::json::Member("sounds", &SoundGroupRecord::sounds));
    }
};

struct MusicTracksRecord {
    std::vector<AudioClipRecord> Tracks;

    static constexpr auto JsonRecord() {
        return engine::json::Record<MusicTracksRecord>(
            "MusicTracks", engine::json::Member("Tracks", &MusicTracksRecord::Tracks));
    }
};

std::shared_ptr<engine::AudioClip> MakeClip(const AudioClipRecord& record, std::string_view address) {
    // Length becomes a whole number of samples. With a frequency of 1000, for example, 0.0006 s
    // gives 0.6 and rounds to 1, which is accepted, while 0.0004 s rounds to 0 and throws.
    const double samples = std::round(record.Length * AuthoredClipFrequency);
    // Writing the test as !(samples >= 1.0) also rejects NaN, for which samples < 1.0 would be
    // false. The upper bound is the largest 32-bit int, so the cast below cannot overflow.
    if (record.Name.empty() || !(samples >= 1.0) || samples > 2147483647.0) {
        throw std::runtime_error(engine::Format(
            "The clip `{0}` of `{1}` needs a name and a positive length in seconds", record.Name, address));
    }
    return engine::AudioClip::Create(record.Name, static_cast<int>(samples), 1, AuthoredClipFrequency);
}

void BuildSfxAudioSource(engine::scene::GameObject& root) {
    root.AddComponent<engine::audio::AudioSource>();
}

} // namespace

AudioContent LoadAudioContent(const std::filesystem::path& contentRoot) {
    AudioContent content;
    auto group = std::make_shared<game::SoundGroup>();
    const auto groupRecord = ReadContentRecord<SoundGroupRecord>(contentRoot, SoundGroupAddress);
    for (const SoundEntryRecord& record : groupRecord->sounds) {
        // Values are matched by position, so their order must follow the fields of the game's
        // sound entry. Volume and Pitch are both floats, and swapping them would still compile.
        group->sounds.push_back({record.SoundType, MakeClip(record.AudioClip, SoundGroupAddress),
                                 record.Volume, record.Pitch, record.Loop, record.Is3D, record.SpatialBlend});
    }
    content.SoundGroup = std::move(group);
    const auto tracksRecord = ReadContentRecord<MusicTracksRecord>(contentRoot, MusicTracksAddress);
    for (const AudioClipRecord& track : tracksRecord->Tracks) {
        content.MusicTracks.push_back(MakeClip(track, MusicTracksAddress));
    }
    return content;
}

std::shared_ptr<engine::audio::AudioMixer> CreateGameAudioMixer() {
    auto mixer = engine::audio::AudioMixer::Create("GameAudioMixer");
    const auto sfx = mixer->AddGroup("SFX");
    const auto music = mixer->AddGroup("Music");
    // The parameter names come from AudioVolumeSettings, so code that uses those constants
    // addresses the same parameters. Each one is tied to its own group, which keeps effects and
    // music volume independent.
    mixer->ExposeParameter(std::string(game::AudioVolumeSettings::SfxVolumeParameter), 0.0f, sfx.get());
    mixer->ExposeParameter(std::string(game::AudioVolumeSettings::MusicVolumeParameter), 0.0f, music.get());
    return mixer;
}

void RegisterAudioTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(SfxAudioSourceTemplateName, &BuildSfxAudioSource);
}

AudioSceneObjects BuildAudioObjects(engine::scene::Scene& scene, const AudioContent& content) {
    AudioSceneObjects objects;
    const game::SoundEffectsHandler* running = game::SoundEffectsHandler::Instance();
    // A mixer already held by a running handler is reused, so building the objects again keeps its
    // current state instead of starting from fresh parameters. The lookup comes before the new
    // handler is added, so it can only find an earlier one.
    objects.Mixer = running && running->GetAudioMixer() ? running->GetAudioMixer() : CreateGameAudioMixer();

    objects.SoundEffects =
        &scene.CreateObject("SoundEffectsHandler").AddComponent<game::SoundEffectsHandler>();
    objects.SoundEffects->SetAudioSourcePrefab(SfxAudioSourceTemplateName);
    objects.SoundEffects->SetPoolSize(game::SoundEffectsHandler::DefaultPoolSize);
    objects.SoundEffects->SetSoundGroup(content.SoundGroup);
    objects.SoundEffects->SetAudioMixer(objects.Mixer);

    engine::scene::GameObject& music = scene.CreateObject("BackgroundMusic");
    auto& source = music.AddComponent<engine::audio::AudioSource>();
    source.SetLoop(true);
    const auto musicGroups = objects.Mixer->FindMatchingGroups("Music");
    // The group name must match the one given in CreateGameAudioMixer. If the mixer has no such
    // group, the source gets a null output group instead of reading the front of an empty list.
    source.SetOutputAudioMixerGroup(musicGroups.empty() ? nullptr : musicGroups.front());
    objects.Music = &music.AddComponent<game::BackgroundMusicHandler>();
    objects.Music->SetAudioSource(&source);
    objects.Music->SetMusicTracks(content.MusicTracks);
    // SoundEffects and Music point at components attached to scene objects, so the result does not
    // own them and must not outlive those objects.
    return objects;
}

game::UIButtonSound& AddButtonSound(engine::ui::Button& button, game::SoundType soundType) {
    auto& sound = button.GetGameObject().AddComponent<game::UIButtonSound>();
    sound.SetSoundType(soundType);
    sound.SetButton(&button);
    return sound;
}

} // namespace scene
