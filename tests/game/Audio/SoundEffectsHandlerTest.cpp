/*
 * Exercises the pooled sound effects: a request looks up the entry for its type, takes a free
 * source, plays it at a position and gives the source back after the clip's length divided by its
 * pitch. One handler serves the whole run and survives scene loads, so a later one removes itself.
 * The saved volume reaches the mixer a few seconds after the start. UI buttons play through that
 * shared handler, at the main camera, unless their care slot is already complete.
 */
#include "game/Audio/SoundEffectsHandler.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "game/Audio/AudioVolumeSettings.h"
#include "game/Audio/ILocalTaskCompletion.h"
#include "game/Audio/UIButtonSound.h"
#include "scene/Audio/AudioSceneObjects.h"
#include "tests/game/support/AudioSceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using game::SoundEntry;
using game::SoundType;

namespace {

class SoundEffectsHandlerTest : public testsupport::AudioSceneTest {
protected:
    // Loads a scene with one handler over `sounds`.
    game::SoundEffectsHandler& LoadHandler(std::vector<SoundEntry> sounds, int poolSize = 10) {
        Load([&](engine::scene::Scene& scene) {
            // The field is overwritten on each load. A test that needs the earlier handler has to
            // keep its own pointer.
            handler = &AddSoundEffectsHandler(scene, sounds, mixer, poolSize);
        });
        return *handler;
    }

    // One mixer serves all handlers of a test, so a value set before a load is still there
    // afterwards.
    std::shared_ptr<engine::audio::AudioMixer> mixer = scene::CreateGameAudioMixer();
    game::SoundEffectsHandler* handler = nullptr;
};

// A care slot's answer, as the caring screen's slot gives it.
class CompletedSlot : public engine::scene::Component, public game::ILocalTaskCompletion {
public:
    bool IsLocalTaskComplete() const override { return Complete; }
    // The tests flip this between clicks to show that the answer is asked for at each click.
    bool Complete = false;
};

} // namespace

TEST_F(SoundEffectsHandlerTest, TheEleventhEffectWithinOneClipLengthIsDroppedWithAWarning) {
    LoadHandler({{SoundType::ButtonPress, Clip("click", 0.5)}});
    // The pool holds ten sources and no time passes in this loop, so none can come back: ten calls
    // play, and the eleventh finds no source and is dropped.
    for (int i = 0; i < 11; ++i) {
        handler->PlaySound(SoundType::ButtonPress, glm::vec3(0.0f));
    }
    EXPECT_EQ(PlayingSources(*handler).size(), 10u);
    EXPECT_EQ(Log->Messages(engine::LogLevel::Warning), std::vector<std::string>{"Audio Pool exhausted!"});

    Loop.StepSeconds(0.5);
    // The return is due exactly at 0.5 s; one more frame makes sure that it has been handled.
    Loop.Step();
    EXPECT_EQ(handler->GetAvailableSourceCount(), 10u) << "every source is back after the clip's length";
    handler->PlaySound(SoundType::ButtonPress, glm::vec3(0.0f));
    EXPECT_EQ(PlayingSources(*handler).size(), 1u);
}

TEST_F(SoundEffectsHandlerTest, AnUnknownSoundWarnsAndTakesNoSource) {
    LoadHandler({{SoundType::ButtonPress, Clip("click", 0.5)}});
    handler->PlaySound(SoundType::Eating, glm::vec3(0.0f));
    EXPECT_TRUE(Log->Contains(engine::LogLevel::Warning, "SoundType Eating not found!"));
    // No sound type has the value 9, so the warning shows the number where a name would stand.
    // Both failed lookups happen before a source is taken, which leaves all ten free.
    handler->PlaySound(static_cast<SoundType>(9), glm::vec3(0.0f));
    EXPECT_TRUE(Log->Contains(engine::LogLevel::Warning, "SoundType 9 not found!"));
    EXPECT_EQ(handler->GetAvailableSourceCount(), 10u);
    EXPECT_TRUE(PlayingSources(*handler).empty());
}

TEST_F(SoundEffectsHandlerTest,
       AnEffectPlaysAsItsEntrySaysAndItsSourceReturnsAfterLengthOverPitchOfWallClock) {
    // After the clip come volume, pitch, loop, the 3D flag and the spatial blend. Each blend here
    // disagrees with its flag (0.3 with 3D, 0.8 without) to show that the flag decides.
    SoundEntry petting{SoundType::Petting, Clip("pet", 1.0), 0.4f, 2.0f, true, true, 0.3f};
    SoundEntry press{SoundType::ButtonPress, Clip("click", 0.2), 1.0f, 1.0f, false, false, 0.8f};
    LoadHandler({petting, press}, 2);
    // Were the return counted in game time, no source would come back in this test.
    Loop.Time().SetTimeScale(0.0f); // game time stands still; the return counts wall-clock time

    handler->PlaySound(SoundType::Petting, glm::vec3(1.0f, 2.0f, 3.0f));
    handler->PlaySound(SoundType::ButtonPress, glm::vec3(0.0f));
    const auto playing = PlayingSources(*handler);
    ASSERT_EQ(playing.size(), 2u);
    const engine::audio::AudioSource& pet = *playing[0];
    EXPECT_EQ(pet.GetClip(), petting.AudioClip);
    EXPECT_EQ(pet.GetPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(pet.GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(pet.GetPitch(), 2.0f);
    EXPECT_TRUE(pet.GetLoop());
    EXPECT_FLOAT_EQ(pet.GetSpatialBlend(), 1.0f) << "3D plays fully positional, whatever SpatialBlend says";
    EXPECT_FLOAT_EQ(playing[1]->GetSpatialBlend(), 0.0f);
    EXPECT_EQ(pet.GetOutputAudioMixerGroup()->GetPath(), "Master/SFX");

    // The click is due after 0.2 / 1 = 0.2 s and the petting sound after 1.0 / 2 = 0.5 s. At 0.45
    // s only the first is back; at 0.55 s both are.
    Loop.StepSeconds(0.45);
    EXPECT_EQ(handler->GetAvailableSourceCount(), 1u) << "the click is back, the 1 s clip at pitch 2 is not";
    Loop.StepSeconds(0.1);
    EXPECT_EQ(handler->GetAvailableSourceCount(), 2u) << "the looping entry is cut after one length";
    EXPECT_TRUE(PlayingSources(*handler).empty());
}

TEST_F(SoundEffectsHandlerTest, ARepeatedTypeKeepsItsFirstEntry) {
    LoadHandler(
        {{SoundType::ButtonPress, Clip("first", 0.2)}, {SoundType::ButtonPress, Clip("second", 0.2)}});
    EXPECT_TRUE(Log->Contains(engine::LogLevel::Warning, "Duplicate SoundType ButtonPress detected."));
    handler->PlaySound(SoundType::ButtonPress, glm::vec3(0.0f));
    EXPECT_EQ(PlayingSources(*handler).front()->GetClip()->Name(), "first");
}

TEST_F(SoundEffectsHandlerTest, TheSavedSettingsReachTheMixerAfterThreeSecondsOfGameTime) {
    struct Row {
        // An empty optional means that nothing is saved, which must act like a toggle that is on
        // and a level of 1.
        std::optional<int> Toggle;
        std::optional<float> Level;
        float Decibels;
        std::string Applied;
        std::string MixerLine;
    };
    const std::vector<Row> rows = {
        {std::nullopt, std::nullopt, 0.0f, "SFX Settings Applied: IsSFXOn=True, Volume=1",
         "SFX Volume Set to 0 dB"},
        {1, 0.5f, 20.0f * std::log10(0.5f), "SFX Settings Applied: IsSFXOn=True, Volume=0.5",
         "SFX Volume Set to -6.02"},
        {0, 0.5f, -80.0f, "SFX Settings Applied: IsSFXOn=False, Volume=0.5", "SFX Muted"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Applied);
        // Preferences outlive a row, so a level from the row before would otherwise pass for a
        // saved one.
        Preferences.DeleteAll();
        if (row.Toggle) {
            Preferences.SetInt("SFXToggle", *row.Toggle);
        }
        if (row.Level) {
            Preferences.SetFloat("SFXVolumeLevel", *row.Level);
        }
        // 5 dB is a value that none of the rows produces, so any write to the mixer before the 3 s
        // are over would show.
        mixer->SetFloat("SFXVolume", 5.0f);
        Log->Clear();
        LoadHandler({});
        Loop.StepSeconds(2.9);
        EXPECT_FLOAT_EQ(Parameter(*mixer, "SFXVolume"), 5.0f) << "nothing before 3 s";
        Loop.StepSeconds(0.2);
        EXPECT_NEAR(Parameter(*mixer, "SFXVolume"), row.Decibels, 1e-4);
        EXPECT_TRUE(Log->Contains(engine::LogLevel::Information, row.MixerLine)) << row.MixerLine;
        EXPECT_TRUE(Log->Contains(engine::LogLevel::Information, row.Applied));
        // Left alive, it would still be the run's handler, and the one loaded for the next row
        // would destroy itself without applying anything.
        Scene.DestroyImmediate(handler->GetGameObject()); // the run's handler outlives an unload
        Runner.Unload();
    }
}

TEST_F(SoundEffectsHandlerTest, MuteAndUnmuteGoBetweenSilenceAndTheSavedLevel) {
    LoadHandler({});
    handler->MuteSFX();
    EXPECT_FLOAT_EQ(Parameter(*mixer, "SFXVolume"), -80.0f);
    handler->UnmuteSFX();
    EXPECT_FLOAT_EQ(Parameter(*mixer, "SFXVolume"), 0.0f) << "no saved level is linear 1";
    Preferences.SetFloat("SFXVolumeLevel", 0.1f);
    // The saved level is read again on each unmute, with no mute needed in between: 20 *
    // log10(0.1) = -20.
    handler->UnmuteSFX();
    EXPECT_NEAR(Parameter(*mixer, "SFXVolume"), -20.0f, 1e-4);
    EXPECT_FLOAT_EQ(game::SoundEffectsHandler::LinearToDecibels(0.0f), -80.0f);
}

TEST_F(SoundEffectsHandlerTest, OneHandlerServesTheRunAndALaterOneDestroysItself) {
    LoadHandler({{SoundType::ButtonPress, Clip("click", 0.5)}});
    // LoadHandler points the field at the second handler below, so the first is kept here.
    game::SoundEffectsHandler* first = handler;
    EXPECT_EQ(game::SoundEffectsHandler::Instance(), first);
    EXPECT_TRUE(first->GetGameObject().IsPersistent());

    handler->PlaySound(SoundType::ButtonPress, glm::vec3(0.0f));
    LoadHandler({{SoundType::ButtonPress, Clip("other", 0.5)}}); // a reload builds a second handler
    // The handle turns false once its object is destroyed, where a plain pointer would dangle.
    engine::scene::Handle<game::SoundEffectsHandler> second(handler);
    Loop.Step();
    EXPECT_FALSE(second) << "the second handler's object is gone";
    EXPECT_EQ(game::SoundEffectsHandler::Instance(), first);

    first->PlaySound(SoundType::ButtonPress, glm::vec3(0.0f));
    // One effect began before the reload and its 0.5 s are not over; the other is new. The new one
    // is also the first handler's click, so the second handler's entries were not taken over.
    EXPECT_EQ(PlayingSources(*first).size(), 2u) << "the first goes on playing across the reload";
    EXPECT_EQ(PlayingSources(*first).back()->GetClip()->Name(), "click");
}

TEST_F(SoundEffectsHandlerTest, AButtonPlaysItsSoundAtTheMainCamera) {
    game::UIButtonSound* sound = nullptr;
    engine::ui::Button* button = nullptr;
    Load([&](engine::scene::Scene& scene) {
        handler = &AddSoundEffectsHandler(scene, {{SoundType::WindowOpen, Clip("open", 0.3)}}, mixer);
        engine::scene::GameObject& camera = scene.CreateObject("Main Camera");
        camera.GetTransform().SetPosition(glm::vec3(0.0f, 1.5f, -2.0f));
        camera.AddComponent<engine::camera::Camera>(true);
        button = &scene.CreateObject("Button").AddComponent<engine::ui::Button>();
        sound = &scene::AddButtonSound(*button, SoundType::WindowOpen);
    });
    ASSERT_TRUE(button->Click());
    ASSERT_EQ(PlayingSources(*handler).size(), 1u);
    EXPECT_EQ(PlayingSources(*handler).front()->GetClip()->Name(), "open");
    EXPECT_EQ(PlayingSources(*handler).front()->GetPosition(), glm::vec3(0.0f, 1.5f, -2.0f));

    // An inactive camera no longer counts as the main one. The sound is played directly here, and
    // the newest source is the last in the list.
    Scene.FindRoot("Main Camera")->SetActive(false);
    sound->PlaySound();
    EXPECT_EQ(PlayingSources(*handler).back()->GetPosition(), glm::vec3(0.0f))
        << "no main camera: the origin";
}

TEST_F(SoundEffectsHandlerTest, AButtonOnACompletedCareSlotIsSilent) {
    CompletedSlot* slot = nullptr;
    engine::ui::Button* button = nullptr;
    Load([&](engine::scene::Scene& scene) {
        handler = &AddSoundEffectsHandler(scene, {{SoundType::ButtonPress, Clip("click", 0.3)}}, mixer);
        engine::scene::GameObject& slotObject = scene.CreateObject("FeedSlot");
        slot = &slotObject.AddComponent<CompletedSlot>();
        button = &slotObject.AddComponent<engine::ui::Button>();
        // The slot is attached after the button sound is added. The button itself still accepts
        // the click; only the sound is held back.
        scene::AddButtonSound(*button, SoundType::ButtonPress).SetCaringSlot(slot);
    });
    slot->Complete = true;
    button->Click();
    EXPECT_TRUE(PlayingSources(*handler).empty());
    slot->Complete = false;
    button->Click();
    EXPECT_EQ(PlayingSources(*handler).size(), 1u);
}

TEST_F(SoundEffectsHandlerTest, WithoutAHandlerAButtonWarns) {
    engine::ui::Button* button = nullptr;
    Load([&](engine::scene::Scene& scene) {
        button = &scene.CreateObject("Button").AddComponent<engine::ui::Button>();
        scene::AddButtonSound(*button, SoundType::ButtonPress);
    });
    // No handler was loaded, so the sound finds no instance. The click must end in a warning and
    // not in a null access.
    button->Click();
    EXPECT_TRUE(Log->Contains(engine::LogLevel::Warning, "SoundEffectsHandler instance not found!"));
}
