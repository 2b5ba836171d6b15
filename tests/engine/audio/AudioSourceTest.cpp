/*
 * Drives an audio source with a hand-stepped frame loop, so playback time moves by the seconds
 * passed to Step and a test can count the frames until a sound ends. The source tests share a
 * fixture that puts one source in a scene, and they change its clip, pitch, loop flag and
 * one-shots between steps. The mixer test sets exposed parameters in decibels and reads their
 * effect back through the effective volume of a source routed to a nested group.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::audio;
using namespace engine::scene;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { loop.Step(); } // past the source's Start

    // The declaration order matters: the scene takes the loop and the source is created in the
    // scene. All of them exist by the time the constructor body steps the loop.
    FrameLoop loop;
    Scene scene{loop};
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    // 24000 frames at 24000 Hz last exactly 1 s, and the expected frame counts rest on that.
    std::shared_ptr<AudioClip> second = AudioClip::Create("beep", 24000, 1, 24000);
};

TEST_F(AudioSourceTest, PlaybackAdvancesWithTheFrameClock) {
    struct Case {
        const char* Name;
        float Pitch;
        bool Loop;
        int FramesUntilStopped; // of 0.25 s each; -1: still playing after 12 frames
    };
    const Case cases[] = {
        {"one second at pitch 1", 1.0f, false, 4},
        {"pitch 2 halves the time", 2.0f, false, 2},
        {"pitch 0.5 doubles it", 0.5f, false, 8},
        {"a looping clip plays on", 1.0f, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        source.SetClip(second);
        source.SetPitch(c.Pitch);
        source.SetLoop(c.Loop);
        source.Play();
        int frames = 0;
        // The cap of 12 ends the wait for a clip that loops; the slowest of the others needs 8
        // frames.
        while (source.IsPlaying() && frames < 12) {
            loop.Step(0.25f);
            ++frames;
        }
        // At pitch 2 a frame of 0.25 s uses up 0.5 s of the clip, so 2 frames finish it; at pitch
        // 0.5 it uses 0.125 s and 8 are needed.
        EXPECT_EQ(source.IsPlaying() ? -1 : frames, c.FramesUntilStopped);
        if (c.Loop) {
            EXPECT_NEAR(source.GetTime(), 0.0, 1e-9); // 12 x 0.25 s = three whole loops
            source.Stop();
        }
    }
}

TEST_F(AudioSourceTest, TheStartFrameDoesNotCountAndPauseHolds) {
    source.SetClip(second);
    // This is the last of the three frames stepped below, so playback begins inside it and the
    // time must still be 0 when it ends.
    const std::int64_t startFrame = loop.FrameCount() + 3;
    loop.AddHook(FramePhase::Input, [&] {
        if (loop.FrameCount() == startFrame) {
            source.Play(); // before the source's own Update of that frame
        }
    });
    loop.StepFrames(3, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0);
    // Five frames of 0.5 s would outlast the 1 s clip, yet a paused application leaves the time at
    // 0 and the source ready to go on.
    loop.SetApplicationPaused(true);
    loop.StepFrames(5, 0.5f);
    EXPECT_EQ(source.GetTime(), 0.0);
    loop.SetApplicationPaused(false);
    loop.Step(0.5f);
    EXPECT_DOUBLE_EQ(source.GetTime(), 0.5);
    loop.Step(0.5f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnceBesideTheClip) {
    auto shortClip = AudioClip::Create("click", 6000, 1, 24000); // 0.25 s
    source.SetClip(second);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(shortClip);
    source.PlayOneShot(second, 0.5f);
    EXPECT_EQ(source.GetOneShotCount(), 2u);
    // One step uses up the whole 0.25 s click, which leaves the 1 s beep as the one still counted.
    loop.Step(0.25f);
    EXPECT_EQ(source.GetOneShotCount(), 1u);
    loop.StepFrames(3, 0.25f);
    EXPECT_EQ(source.GetOneShotCount(), 0u); // a one-shot ignores the loop flag
    EXPECT_TRUE(source.IsPlaying());

    source.PlayOneShot(shortClip);
    // Stop ends the one-shots together with the clip, and at once: no step comes before the
    // checks.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetOneShotCount(), 0u);

    source.SetLoop(false);
    source.PlayOneShot(shortClip);
    EXPECT_TRUE(source.IsPlaying()); // a one-shot alone plays too
    loop.Step(0.25f);
    EXPECT_FALSE(source.IsPlaying());

    // The capture has to exist before the call, because the warning is looked up in it afterwards.
    ScopedLogCapture capture;
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "no audio clip"));
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilent) {
    source.SetClip(second);
    source.Play();
    source.PlayOneShot(second);
    // Deactivating the object silences the clip and the one-shot without waiting for a frame.
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());

    ScopedLogCapture capture;
    // Play on a disabled source does not throw: it logs a warning that names the object and leaves
    // the source stopped.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "disabled audio source on `Speaker`"));
    source.GetGameObject().SetActive(true);
    source.Play();
    source.SetClip(AudioClip::Create("other", 10, 1, 10));
    EXPECT_FALSE(source.IsPlaying()); // a new clip stops the old one
}

TEST_F(AudioSourceTest, KeepsItsSettingsWithinRange) {
    // The setters clamp instead of refusing: a volume of 1.5 becomes 1 and -1 becomes 0, and a
    // negative pitch becomes 0.
    source.SetVolume(1.5f);
    EXPECT_EQ(source.GetVolume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.GetVolume(), 0.0f);
    source.SetSpatialBlend(2.0f);
    EXPECT_EQ(source.GetSpatialBlend(), 1.0f);
    source.SetPitch(-1.0f);
    EXPECT_EQ(source.GetPitch(), 0.0f);
    source.GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(source.GetPosition(), glm::vec3(1, 2, 3));
}

TEST(AudioMixerTest, ExposedVolumesAreDecibelsOfTheirGroups) {
    auto mixer = AudioMixer::Create("Main");
    auto sfx = mixer->AddGroup("SFX");
    auto ui = mixer->AddGroup("UI", sfx.get());
    auto music = mixer->AddGroup("Music");
    // A parameter exposed with a group drives that group's volume in decibels; one without a
    // group, like Reverb, is a plain number.
    mixer->ExposeParameter("SFXVolume", 0.0f, sfx.get());
    mixer->ExposeParameter("MusicVolume", 0.0f, music.get());
    mixer->ExposeParameter("Reverb", 0.3f);

    // The search goes by path, so the child is found as well as the group itself, with the parent
    // first.
    const auto matches = mixer->FindMatchingGroups("SFX");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0], sfx);
    EXPECT_EQ(matches[1]->GetPath(), "Master/SFX/UI");
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Music").front(), music);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
    EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());

    FrameLoop loop;
    Scene scene(loop);
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetVolume(0.8f);
    source.SetOutputAudioMixerGroup(ui);

    // A gain is 20 * log10(gain) decibels, so one half is about -6.02 dB. The source's own 0.8
    // times 0.5 gives the 0.4 below.
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", 20.0f * std::log10(0.5f)));
    float value = 1.0f;
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_NEAR(value, -6.0206f, 1e-3f);
    EXPECT_NEAR(source.GetEffectiveVolume(), 0.4f, 1e-5f); // through the parent group

    // -80 dB counts as silence: the result is exactly 0, where the formula alone would leave a
    // gain of 0.0001.
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", -80.0f));
    EXPECT_EQ(source.GetEffectiveVolume(), 0.0f);
    // A group volume is held to at most 20 dB, so 40 reads back as 20.
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", 40.0f));
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_EQ(value, 20.0f);
    EXPECT_TRUE(mixer->SetFloat("Reverb", 150.0f)); // not a volume: not clamped
    ASSERT_TRUE(mixer->GetFloat("Reverb", value));
    EXPECT_EQ(value, 150.0f);

    // A failed read must leave the caller's variable alone, which the 7 makes visible.
    value = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("Missing", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer->SetFloat("Missing", 1.0f));
    EXPECT_EQ(music->GetVolumeDecibels(), 0.0f);
    // A parent must belong to the mixer that adds the group; sfx belongs to another one.
    EXPECT_THROW(AudioMixer::Create("Other")->AddGroup("X", sfx.get()), std::invalid_argument);
}

} // namespace
