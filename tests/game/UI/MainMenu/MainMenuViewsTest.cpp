/*
 * Displays the main menu and settings views through the game's UI frame and checks the rewards
 * badge, the screen buttons, the volume toggles, the notification flag and the voice threshold. A
 * view test calls Run first, then Fetch if it needs player data, and then opens the view, which
 * takes up the current state when it is shown. Preferences and the mixer belong to the fixture or
 * its base, so a test can set a value behind the view's back and read what the view wrote.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Toggle.h"
#include "game/Audio/AudioVolumeSettings.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Rewards/MainMenuRewardsButton.h"
#include "game/Rewards/MainMenuRewardsIndicator.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Helpers/SwitchScreenButtonView.h"
#include "game/UI/MainMenu/SettingsView.h"
#include "game/UIControl/UiControlServices.h"
#include "scene/Audio/AudioSceneObjects.h"
#include "scene/Currency/CurrencyOverlayTemplate.h"
#include "scene/UI/MainMenu/MainMenuTemplates.h"
#include "scene/UiFrameTemplates.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <string>

using engine::net::FakeHttpReply;

namespace {

constexpr const char* Backend = "https://backend.test/";
constexpr const char* Menu = "UiRoot/MainMenuView";
constexpr const char* Badge = "UiRoot/MainMenuView/RewardsButton/Badge";
constexpr const char* Settings = "UiRoot/SettingsView";

// Both rotations are empty and their next refresh is far off, so the player record is complete
// without offering anything to buy.
constexpr const char* ShopRotations =
    R"({"ShopRefreshTime":{"Cosmetics":{"NextRefreshDateTimeUtc":"2099-01-01T00:00:00Z","CurrentCatalogue":[]},)"
    R"("Decorations":{"NextRefreshDateTimeUtc":"2099-01-01T00:00:00Z","CurrentCatalogue":[]}}})";

// A player with this daily record (JSON, or null) whose selected npc-a has these points and level rewards
// claimed.
std::string PlayerData(const std::string& dailyRewards, int experiencePoints, int levelRewardsClaimed) {
    // The pieces are spliced in as they are, so dailyRewards must be finished JSON: the bare word
    // null stays a JSON null, and Started supplies an object.
    return R"({"CurrencyData":{"Coins":100,"Diamonds":3},"ShopRefreshData":)" + std::string(ShopRotations) +
           R"(,"DailyRewards":)" + dailyRewards +
           R"(,"NpcData":{"Collection":{"npc-a":{"ExperiencePoints":)" + std::to_string(experiencePoints) +
           R"(,"RewardsClaimed":)" + std::to_string(levelRewardsClaimed) + R"(}},"SelectedNpcId":"npc-a"}})";
}

// The main menu and settings views of the game's scene templates, displayed by the UI frame over the
// game's bindings, with the game's mixer. The backend is scripted.
class MainMenuViewsTest : public testsupport::GameBindingsTest {
protected:
    // Run is left to the tests, so that one can store preferences before the game's services
    // start, as the stored settings test does.
    MainMenuViewsTest() {
        auth.SignIn("user-1", "token-1");
        auto& registry = sceneReferences.scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        scene::RegisterCurrencyOverlayTemplate(registry);
        scene::RegisterMainMenuTemplates(registry);
        sceneReferences.uiObjectProvider->SetUiObjects(
            {scene::MainMenuUiObjectTemplate(), scene::SettingsUiObjectTemplate()});
        for (const auto& overlay : scene::UiFrameOverlayTemplates()) {
            sceneReferences.uiObjectProvider->AddUiOverlayObject(overlay);
        }
        sceneReferences.uiObjectProvider->AddUiOverlayObject(scene::CurrencyOverlayObjectTemplate());
        container.SetScene(&sceneReferences.scene);
        // Queued a single time for the whole test, whereas Fetch queues its own two replies on
        // each call.
        http.EnqueueFor(std::string(Backend) + "get-shop-catalogue",
                        FakeHttpReply::Status(200, R"({"Items":[]})"));
    }

    void Fetch(const std::string& playerData) {
        // Both replies are queued before Initialize is called, so they are waiting when its
        // requests go out.
        http.EnqueueFor(std::string(Backend) + "get-remote-configs-v3", FakeHttpReply::Status(200, "{}"));
        http.EnqueueFor(std::string(Backend) + "get-user-init-data-v10",
                        FakeHttpReply::Status(200, playerData));
        // Takes the last of the bound initializers. The returned task needs the loop to advance,
        // so it is stepped until it finishes.
        engine::Task<void> fetch =
            container.ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
        testsupport::StepUntilDone(loop, fetch);
        // A fatal assertion in a helper ends only the helper; the calling test goes on and reports
        // its own failures as well.
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    }
    // Displays the view anew (after another one), as a screen does.
    void Open(game::UiElementType type, const char* path) {
        // A view that is already up is hidden first, so that displaying it counts as a new
        // showing. On the first opening Find gives null and there is nothing to hide.
        if (engine::scene::GameObject* view = ui.Find(path)) {
            view->SetActive(false);
        }
        container.Resolve<game::UiControlServices>()->DisplayRootUi(type);
        loop.Step();
    }
    void OpenMenu() { Open(game::UiElementType::MainMenu, Menu); }
    // The settings view exists only after it has been displayed, so the mixer can be handed over
    // no earlier than that. The second opening then lets the view apply the stored settings to the
    // mixer. Later calls skip this and open the view once.
    void OpenSettings() {
        Open(game::UiElementType::Settings, Settings);
        if (!mixerGiven) {
            mixerGiven = true;
            View().SetAudioMixer(mixer);
            Open(game::UiElementType::Settings, Settings);
        }
    }
    game::SettingsView& View() { return ui.GetComponent<game::SettingsView>(Settings); }
    bool BadgeShown() { return ui.Get(Badge).IsActiveSelf(); }
    // Starts from 99, a level no test expects, so a value that GetFloat left untouched could not
    // pass for a real one.
    float Decibels(const char* parameter) {
        float value = 99.0f;
        mixer->GetFloat(parameter, value);
        return value;
    }
    // Counts back from the loop's clock rather than the machine's, so the cases hold on whatever
    // day they run. Started(30, 6) is a record begun one day and six hours ago with six rewards
    // claimed.
    std::string Started(double hours, int claimed) {
        return R"({"StartDateTimeUtc":")" + loop.Time().UtcNow().AddHours(-hours).ToIso8601() +
               R"(","RewardsClaimed":)" + std::to_string(claimed) + "}";
    }

    engine::platform::Platform platform;
    engine::TweenManager tweens{loop};
    engine::testing::UiDriver ui{sceneReferences.scene};
    std::shared_ptr<engine::audio::AudioMixer> mixer = scene::CreateGameAudioMixer();
    bool mixerGiven = false;
};

// The cases come in pairs around the moment a reward opens. With eight claimed, the next reward is
// still closed 193 hours after the start (24 * 8 + 1) and open after 217 (24 * 9 + 1). With seven
// claimed, 193 hours are enough, because that reward is the first of a new week.
TEST_F(MainMenuViewsTest, TheBadgeShowsWhileADailyRewardOfTheCurrentWeekWaits) {
    struct Case {
        const char* Name;
        std::string Daily;
        bool Badge;
    };
    Run();
    // The companion has 0 points: level 0, no level reward counts.
    const Case cases[] = {
        {"a new player's first day", "null", true},
        {"six claimed, the seventh day come", Started(24.0 * 10, 6), true},
        {"six claimed, the seventh day not come", Started(30, 6), false},
        {"second week, its next day come", Started(24.0 * 9 + 1, 8), true},
        {"second week, its next day not come", Started(24.0 * 8 + 1, 8), false},
        {"a week fully claimed, the next one's first day come", Started(24.0 * 8 + 1, 7), true},
    };
    // The cases share one run, so the badge has to follow the newest daily record. Reopening the
    // menu after each fetch makes it look again.
    for (const Case& c : cases) {
        Fetch(PlayerData(c.Daily, 0, 0));
        OpenMenu();
        EXPECT_EQ(BadgeShown(), c.Badge) << c.Name;
    }
}

// The companion records are read from the first fetch of the run, so one case per test.
TEST_F(MainMenuViewsTest, AtLevelThreeWithLevelTwoUnclaimedTheBadgeShows) {
    Run();
    // Started(30, 6) leaves no daily reward open, as the table above shows, so only the unclaimed
    // level reward can light the badge. The 18 points put the companion at level three, with one
    // reward claimed.
    Fetch(PlayerData(Started(30, 6), 18, 1));
    OpenMenu();
    EXPECT_TRUE(BadgeShown());
}

TEST_F(MainMenuViewsTest, AtLevelThreeWithEveryLevelClaimedAndNoDayOpenTheBadgeStaysOff) {
    Run();
    // The day and the points are the same as in the test before, but three rewards are claimed at
    // level three, so neither source has anything waiting.
    Fetch(PlayerData(Started(30, 6), 18, 3));
    OpenMenu();
    EXPECT_FALSE(BadgeShown());
}

TEST_F(MainMenuViewsTest, TheBadgePulsesInScaleAndRestsAtItsScaleWhileTheMenuIsHidden) {
    Run();
    // A new player's first daily reward is waiting, which is what makes the badge visible and lets
    // it pulse.
    Fetch(PlayerData("null", 0, 0));
    OpenMenu();
    ASSERT_TRUE(BadgeShown());
    engine::scene::Transform& badge = ui.Get(Badge).GetTransform();
    // One leg of the pulse takes a second: the badge reaches PulseScale after the first second and
    // is back at 1 after the next.
    loop.StepSeconds(1.0);
    EXPECT_NEAR(badge.GetLocalScale().x, game::MainMenuRewardsIndicator::PulseScale, 0.02f);
    loop.StepSeconds(1.0);
    EXPECT_NEAR(badge.GetLocalScale().x, 1.0f, 0.02f) << "back and forth";
    // Stops halfway through a leg, so that hiding the menu has a changed scale to put back.
    loop.StepSeconds(0.5);

    ui.Get(Menu).SetActive(false);
    // Checked without stepping a frame, so hiding must restore the scale at once rather than let
    // the tween run out.
    EXPECT_FLOAT_EQ(badge.GetLocalScale().x, 1.0f);
    const engine::Tween& tween =
        ui.GetComponent<game::MainMenuRewardsIndicator>(std::string(Menu) + "/RewardsButton")
            .GetButtonTween();
    // The tween is paused and not left running on a hidden badge.
    EXPECT_TRUE(tween.IsPaused());

    OpenMenu();
    loop.StepSeconds(0.5);
    EXPECT_LT(badge.GetLocalScale().x, 0.9f) << "a new pulse runs";
}

TEST_F(MainMenuViewsTest, EveryScreenButtonOfTheMenuNamesAKindAndTheBuiltKindsAreKnown) {
    Run();
    Fetch(PlayerData("null", 0, 0));
    OpenMenu();
    // Goes through the scene's own list of buttons, so a button added there is checked without
    // touching this test. The name on the button must match the list and also be one the screen
    // factory knows, or pressing it could lead nowhere.
    for (const scene::MainMenuScreenButton& entry : scene::MainMenuScreenButtons()) {
        const std::string path = std::string(Menu) + "/" + entry.Name;
        EXPECT_EQ(ui.GetComponent<game::SwitchScreenButtonView>(path).GetTypeReference(), entry.KindName);
        EXPECT_EQ(ui.WhyNotClickable(path), "") << entry.Name;
        EXPECT_TRUE(game::GameScreenFactory::IsKnown(entry.KindName)) << entry.KindName;
    }
    // These two buttons are looked up by path outside the list, and only their being clickable is
    // checked.
    EXPECT_EQ(ui.WhyNotClickable(std::string(Menu) + "/OutfitsButton"), "");
    EXPECT_EQ(ui.WhyNotClickable(std::string(Menu) + "/DecorationButton"), "");
}

TEST_F(MainMenuViewsTest, WithoutStoredLevelsOpeningTheSettingsKeepsBothGroupsAtFullVolume) {
    Run();
    // The level the effects handler applies when nothing is stored.
    const game::AudioVolumeSettings volumes(preferences);
    OpenSettings();
    // The first check ties the view to the settings class, the second pins the shared value: full
    // volume is a gain of 1, and 20 * log10(1) is 0 decibels.
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), volumes.GetSfxDecibels());
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), 0.0f);
    EXPECT_TRUE(ui.GetComponent<engine::ui::Toggle>(std::string(Settings) + "/SfxToggle").IsOn());

    ui.SetToggle(std::string(Settings) + "/MusicToggle", false);
    // Switching a group off sets it to -80 decibels, and the preference keeps the choice as 0 or
    // 1.
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
    // The fallback of -1 is neither on nor off, so a key that was never written fails the check.
    EXPECT_EQ(preferences.GetInt("MusicToggle", -1), 0);
    ui.SetToggle(std::string(Settings) + "/MusicToggle", true);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), 0.0f);
    EXPECT_EQ(preferences.GetInt("MusicToggle", -1), 1);
}

TEST_F(MainMenuViewsTest, TheTogglesFollowTheStoredSettingsAndRestoreTheLevelInDecibels) {
    // Stored before Run, so the values are there when the services and the view first read them.
    preferences.SetFloat("SFXVolumeLevel", 0.5f);
    preferences.SetInt("MusicToggle", 0);
    Run();
    // Opening repeatedly must not convert the level again: 0.5 has to give the same decibels after
    // several showings as after one.
    OpenSettings();
    OpenSettings();
    OpenSettings();
    // Half the linear level is about -6.02 decibels.
    const float half = 20.0f * std::log10(0.5f);
    EXPECT_NEAR(Decibels("SFXVolume"), half, 1e-4);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_FALSE(ui.GetComponent<engine::ui::Toggle>(std::string(Settings) + "/MusicToggle").IsOn());

    // The mute touches the mixer and the toggle's preference but not the stored 0.5, which is what
    // lets the next switch restore -6.02 decibels instead of full volume.
    ui.SetToggle(std::string(Settings) + "/SfxToggle", false);
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), -80.0f);
    EXPECT_EQ(preferences.GetInt("SFXToggle", -1), 0);
    ui.SetToggle(std::string(Settings) + "/SfxToggle", true);
    EXPECT_NEAR(Decibels("SFXVolume"), half, 1e-4);
    EXPECT_FLOAT_EQ(preferences.GetFloat("SFXVolumeLevel", 0.0f), 0.5f) << "the level is never written";
}

TEST_F(MainMenuViewsTest, TheNotificationFlagFlipsAndItsLabelFollows) {
    Run();
    OpenSettings();
    const std::string label = std::string(Settings) + "/NotificationsButton/NotificationsAllowed";
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>(label).GetText(), "OFF")
        << "the authored text while unasked";
    // With nothing stored yet, the first click counts as switching on and writes 1.
    ui.Click(std::string(Settings) + "/NotificationsButton");
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>(label).GetText(), "ON");
    EXPECT_EQ(preferences.GetInt("IsNotificationsAllowed", -1), 1);
    ui.Click(std::string(Settings) + "/NotificationsButton");
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>(label).GetText(), "OFF");
    EXPECT_EQ(preferences.GetInt("IsNotificationsAllowed", -1), 0);
    // Written past the view, so only reopening can bring the label in line with it.
    preferences.SetInt("IsNotificationsAllowed", 1);
    OpenSettings();
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>(label).GetText(), "ON");
}

TEST_F(MainMenuViewsTest, TheVoiceThresholdTakesOnlyAFiniteNumberWrittenAnyLocalesWay) {
    struct Case {
        const char* Text;
        // An empty optional means the text was refused, which keeps a refusal apart from a real 0.
        std::optional<float> Parsed;
    };
    const Case cases[] = {
        {"0.5", 0.5f},         {" 12 ", 12.0f},
        {"-1.25", -1.25f},     {"+2", 2.0f},
        {"1e-3", 0.001f},      {"abc", std::nullopt},
        {"", std::nullopt},    {"   ", std::nullopt},
        {"1,5", std::nullopt}, {"12abc", std::nullopt},
        {"+-1", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"-infinity", std::nullopt},
        {"nan", std::nullopt}, {"1e999", std::nullopt},
    };
    // The parser is static and needs no view, so it is tested before Run. Spaces around the number
    // are accepted, but the rest must be used up completely: "12abc" is refused rather than read
    // as 12, and "1,5" rather than as 1 or 15. "1e999" is refused because it is too large for a
    // float.
    for (const Case& c : cases) {
        EXPECT_EQ(game::SettingsView::TryParseNumber(c.Text), c.Parsed) << '"' << c.Text << '"';
    }

    Run();
    OpenSettings();
    const std::string group = std::string(Settings) + "/VoiceThreshold";
    ASSERT_TRUE(ui.Get(group).IsActiveSelf()) << "shown in debug builds";
    ui.Type(group + "/ThresholdField", "0.25");
    ui.Click(group + "/SetThresholdButton");
    EXPECT_FLOAT_EQ(preferences.GetFloat("voicethreshold", 0.0f), 0.25f);
    // Sets the text on the field directly instead of typing it, so the letters reach the parser
    // whatever the field would accept from a keyboard.
    ui.Get(group + "/ThresholdField").GetComponent<engine::ui::InputField>()->SetText("loud");
    ui.Click(group + "/SetThresholdButton");
    // Refused text leaves the earlier threshold in place.
    EXPECT_FLOAT_EQ(preferences.GetFloat("voicethreshold", 0.0f), 0.25f);

    // Reopening fills the field from the stored threshold, which replaces the refused "loud".
    OpenSettings();
    EXPECT_EQ(ui.GetComponent<engine::ui::InputField>(group + "/ThresholdField").GetText(), "0.25");
    // The flags are followed by another opening because the view decides on showing whether the
    // group is visible.
    View().SetBuildFlags({.IsProdVersion = true, .IsDebugVersion = false});
    OpenSettings();
    EXPECT_FALSE(ui.Get(group).IsActiveSelf()) << "hidden in the shipped build";
}

} // namespace
