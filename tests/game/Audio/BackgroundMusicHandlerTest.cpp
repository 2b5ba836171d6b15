/*
 * Follows the background music through its cycles: fade in, play on, fade out, move to the next
 * track. The handler runs one cycle at a time and starts the next from a frame when none is
 * running and the toggle is on. A cycle that fails is logged and cleared, so that a later frame
 * can begin again. The source's own volume carries the fades, while the saved music level belongs
 * to the mixer.
 */
#include "game/Audio/BackgroundMusicHandler.h"
#include "game/Audio/AudioVolumeSettings.h"
#include "tests/game/support/AudioSceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class BackgroundMusicHandlerTest : public testsupport::AudioSceneTest {
protected:
    void LoadMusic(std::vector<std::shared_ptr<engine::AudioClip>> tracks) {
        Load([&](engine::scene::Scene& scene) {
            engine::scene::GameObject& object = scene.CreateObject("BackgroundMusic");
            source = &object.AddComponent<engine::audio::AudioSource>();
            // A cycle lasts much longer than these clips of 1 and 2 s, so the source has to repeat
            // its clip.
            source->SetLoop(true);
            music = &object.AddComponent<game::BackgroundMusicHandler>();
            music->SetAudioSource(source);
            music->SetMusicTracks(tracks);
        });
    }

    // A stopped source may still hold its clip, so null here means that nothing is playing.
    std::shared_ptr<engine::AudioClip> PlayingClip() const {
        return source->IsPlaying() ? source->GetClip() : nullptr;
    }

    std::shared_ptr<engine::AudioClip> first = Clip("first", 1.0);
    std::shared_ptr<engine::AudioClip> second = Clip("second", 2.0);
    engine::audio::AudioSource* source = nullptr;
    game::BackgroundMusicHandler* music = nullptr;
};

} // namespace

TEST_F(BackgroundMusicHandlerTest, WithTheToggleOffNoTrackStartsUntilItIsOn) {
    Preferences.SetInt("MusicToggle", 0);
    LoadMusic({first});
    EXPECT_TRUE(
        Log->Contains(engine::LogLevel::Information, "Music Settings Applied: IsMusicOn=False, Volume=0.15"));
    Loop.StepFrames(10);
    EXPECT_EQ(PlayingClip(), nullptr);
    EXPECT_FALSE(music->IsPlayingTrack());

    // The preference is changed behind the handler's back; it is noticed because the toggle is
    // read again on the next frame.
    Preferences.SetInt("MusicToggle", 1);
    Loop.Step();
    EXPECT_EQ(PlayingClip(), first) << "the next frame starts the current track";
    EXPECT_GT(source->GetVolume(), 0.0f);
    // The fade climbs 0.15 in 1.5 s, or 0.1 per second, so a single short frame stays far below
    // 0.01.
    EXPECT_LT(source->GetVolume(), 0.01f) << "fading in";
}

TEST_F(BackgroundMusicHandlerTest, ACycleFadesInPlaysOnFadesOutAndMovesToTheNextTrack) {
    LoadMusic({first, second});
    EXPECT_TRUE(
        Log->Contains(engine::LogLevel::Information, "Music Settings Applied: IsMusicOn=True, Volume=0.15"));
    Loop.Step();
    EXPECT_EQ(PlayingClip(), first);
    EXPECT_TRUE(music->IsPlayingTrack());
    float previous = source->GetVolume();
    Loop.StepUntil([&] {
        EXPECT_GE(source->GetVolume(), previous);
        previous = source->GetVolume();
        return source->GetVolume() >= 0.15f;
    });
    EXPECT_NEAR(Loop.Time().Time(), 1.5, 0.05) << "the fade-in takes 1.5 s";

    // It plays on for 1 s × 3 loops + 10 s + up to one more length, then fades out over 1.5 s.
    Loop.StepSeconds(12.9);
    EXPECT_EQ(PlayingClip(), first);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.15f);
    previous = source->GetVolume();
    bool fadedOut = false;
    Loop.StepUntil([&] {
        if (PlayingClip() == first) {
            EXPECT_LE(source->GetVolume(), previous);
            previous = source->GetVolume();
            return false;
        }
        // This is the last volume heard before the clip stopped. A value near zero shows that the
        // track faded out and was not cut off.
        fadedOut = previous < 0.01f;
        return true;
    });
    EXPECT_TRUE(fadedOut);
    // 1.5 + 3 + 10 + 1.5 = 16 s is the shortest cycle, and the random extra length of up to 1 s
    // makes 17 the longest, with 0.1 s allowed for frame steps.
    EXPECT_GE(Loop.Time().Time(), 16.0);
    EXPECT_LE(Loop.Time().Time(), 17.0 + 0.1);
    EXPECT_EQ(music->GetCurrentTrackIndex(), 1u);
    Loop.Step();
    EXPECT_EQ(PlayingClip(), second);

    // The second track's cycle lasts 1.5 + 16 to 18 + 1.5 s; then the list wraps to the first.
    Loop.StepSeconds(21.5);
    EXPECT_EQ(music->GetCurrentTrackIndex(), 0u);
    EXPECT_EQ(PlayingClip(), first);
}

TEST_F(BackgroundMusicHandlerTest, ACycleThatFailsIsLoggedAndTheNextFrameStartsAnother) {
    // With an empty list the index 0 has no track, which makes the cycle throw on its first frame.
    LoadMusic({});
    Loop.Step();
    EXPECT_EQ(Log->Count(engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(Log->Contains(engine::LogLevel::Exception, "There is no music track 0"));
    EXPECT_FALSE(music->IsPlayingTrack()) << "the failed cycle is no longer marked running";

    music->SetMusicTracks({first});
    Loop.Step();
    EXPECT_EQ(PlayingClip(), first) << "music was not stopped for the rest of the run";
    EXPECT_TRUE(music->IsPlayingTrack());
}

TEST_F(BackgroundMusicHandlerTest, ATrackWithoutAClipFailsItsCycleOnly) {
    LoadMusic({nullptr});
    Loop.Step();
    EXPECT_TRUE(Log->Contains(engine::LogLevel::Exception, "Music track 0 has no clip"));
    EXPECT_FALSE(music->IsPlayingTrack());
}

TEST_F(BackgroundMusicHandlerTest, DestroyingTheHandlerEndsItsCycleQuietly) {
    LoadMusic({first});
    Loop.StepFrames(30);
    ASSERT_TRUE(music->IsPlayingTrack());
    // After this, music and source must not be used, so only the log is checked. Ending the cycle
    // this way must not be reported as a failure.
    Scene.Destroy(music->GetGameObject());
    Loop.StepFrames(5);
    EXPECT_EQ(Log->Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(Log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(BackgroundMusicHandlerTest, TheSavedMusicLevelBelongsToTheMixerGroupAndLeavesTheSourceLevel) {
    Preferences.SetFloat("MusicVolumeLevel", 0.5f);
    LoadMusic({first});
    // Two seconds are past the 1.5 s fade-in, so the source has reached its full level.
    Loop.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.15f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.15f) << "the source plays at its own level";
    EXPECT_NEAR(game::AudioVolumeSettings(Preferences).GetMusicDecibels(), -6.0206f, 1e-4);
}
