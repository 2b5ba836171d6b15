/*
 * Tests when the player is asked for feedback, how the remaining requests are counted in the
 * preferences, and where the pop-up's buttons lead. The first fixture adds experience points to a
 * bound relationship and counts the events its provider raises. The second loads the pop-up into a
 * scene, raises the provider's event itself, clicks through the view and reads the outcome from
 * the preferences and the recorded tracking calls. In both, the preference store outlives the
 * provider, so a new provider over the same store acts as a new start of the game.
 */
#include "engine/di/SceneRunner.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Feedback/FeedbackProvider.h"
#include "game/Feedback/FeedbackStarRating.h"
#include "game/Feedback/FeedbackView.h"
#include "scene/Feedback/FeedbackTemplates.h"
#include "scene/UI/UiBuilders.h"
#include "tests/game/support/ChatServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The provider over the chat's friendship keeper, bound to npc-a at 20 XP (level 3; level 4 begins at 27
// and level 5 at 37 XP).
class FeedbackProviderTest : public ChatServicesTest {
protected:
    // The player is fetched before the relationship is bound to its data. No test below adds
    // experience more than three times, so four queued replies would cover one save per call.
    FeedbackProviderTest() {
        FetchChatPlayer();
        Relationship.Initialize(NpcA, NpcData, Caring, Messaging, false);
        for (int i = 0; i < 4; ++i) {
            Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
        }
    }

    // Calls OnInjected by hand, as no container builds the provider here. The handler captures the
    // fixture, so the provider must not outlive it; the tests keep theirs in a local variable.
    std::unique_ptr<game::FeedbackProvider> MakeProvider() {
        auto provider = std::make_unique<game::FeedbackProvider>(Relationship, Preferences);
        provider->OnInjected();
        provider->ShowFeedbackEvent().Subscribe(
            [this](game::FeedbackProvider*, const engine::EmptyArgs&) { ++Shown; });
        return provider;
    }

    engine::MemoryPreferences Preferences;
    // Counts the events of all providers made in a test together.
    int Shown = 0;
};

// Starting from 20 XP, 7 more give 27 and level 4, and 10 more give 37 and level 5. The last point
// gives 38, still level 5, and raises the event again, so it follows each update and not just the
// change of level.
TEST_F(FeedbackProviderTest, ThePromptIsAskedForFromLevelFiveOn) {
    auto provider = MakeProvider();
    Relationship.AddExperiencePoints(this, 7);
    // Stops the test if the level thresholds have moved, since the counts below would then mean
    // nothing.
    ASSERT_EQ(Relationship.RelationshipLevel(), 4);
    EXPECT_EQ(Shown, 0);
    Relationship.AddExperiencePoints(this, 10);
    ASSERT_EQ(Relationship.RelationshipLevel(), 5);
    EXPECT_EQ(Shown, 1);
    Relationship.AddExperiencePoints(this, 1);
    EXPECT_EQ(Shown, 2); // the view decides whether it shows again
}

// The first decrement stores 2, and given feedback stores 0. After that, both calls leave the
// value at 0 and do not save again, so the save count stays at 2.
TEST_F(FeedbackProviderTest, TheRequestsAreCountedDownAndGivenFeedbackEndsThem) {
    auto provider = MakeProvider();
    EXPECT_FALSE(provider->HasProvidedFeedback());
    provider->DecrementFeedbackRequests();
    // The default of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(Preferences.GetInt("FeedbackRequests", -1), 2);
    EXPECT_EQ(Preferences.SaveCount(), 1);
    provider->SetFeedbackProvided();
    EXPECT_EQ(Preferences.GetInt("FeedbackRequests", -1), 0);
    provider->DecrementFeedbackRequests();
    provider->SetFeedbackProvided();
    EXPECT_EQ(Preferences.GetInt("FeedbackRequests", -1), 0);
    EXPECT_EQ(Preferences.SaveCount(), 2);

    // Given feedback: the next start does not listen, and this one stops at the next update.
    Relationship.AddExperiencePoints(this, 17);
    // The 17 points above take 20 XP to 37, level 5, where a listening provider would raise its
    // event. The 0 in the shared store prevents that for this second provider too.
    auto next = MakeProvider();
    Relationship.AddExperiencePoints(this, 1);
    EXPECT_EQ(Shown, 0);
    // Both providers are still alive here, so the empty list is not the result of their
    // destruction.
    EXPECT_EQ(Relationship.RelationshipUpdatedEvent().SubscriberCount(), 0u);
}

// The feedback pop-up on a canvas, over a provider whose keeper is never bound; the test raises the
// provider's event. Each Load is a start of the game over the same preference store.
class FeedbackViewTest : public ::testing::Test {
protected:
    // Hands the container the fixture's own objects, which the fixture goes on owning. Being
    // nested, the class may reach the fixture's protected members.
    class Binds : public engine::di::IInstaller {
    public:
        explicit Binds(FeedbackViewTest& test) : _test(test) {}
        void InstallBindings(engine::di::Container& container) override {
            container.Bind<game::IMixpanelImplementation>().FromInstance(
                static_cast<game::IMixpanelImplementation*>(&_test.mixpanel));
            // Takes the pointer as it is at this moment, so Load has to make the provider before
            // it loads the scene.
            container.Bind<game::FeedbackProvider>().FromInstance(_test.provider.get());
        }

    private:
        FeedbackViewTest& _test;
    };

    // The templates must be registered first, because Load instantiates the pop-up by template
    // name.
    FeedbackViewTest() {
        scene::RegisterFeedbackTemplates(scene.Templates());
        Load();
    }

    void Load() {
        // The old scene goes first, because its view was bound to the provider that the next line
        // destroys.
        runner.Unload();
        provider = std::make_unique<game::FeedbackProvider>(relationship, preferences);
        provider->OnInjected();
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            context.AddInstaller<Binds>(*this);
            engine::scene::GameObject& canvas = loading.CreateObject("UiRoot");
            scene::AddRect(canvas, scene::RectPlacement::Stretch());
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<engine::ui::GraphicRaycaster>();
            loading.Instantiate(scene::FeedbackViewTemplateName, &canvas);
        });
        // Looked up on each Load, as the pointer from the previous scene is no longer valid after
        // the unload.
        view = driver.Find("FeedbackView")->GetComponent<game::FeedbackView>();
        loop.Step();
    }

    // Raises the event directly, so no experience points or levels are involved in these tests.
    void Ask() { provider->ShowFeedbackEvent().Raise(provider.get()); }
    bool Shown() const { return view->GetGameObject().IsActiveSelf(); }
    std::vector<std::string> StarSprites() const {
        std::vector<std::string> sprites;
        for (int i = 1; i <= 5; ++i) {
            auto* image = driver.Find("Star" + std::to_string(i))->GetComponent<engine::ui::Image>();
            sprites.push_back(image->GetSprite()->Name);
        }
        return sprites;
    }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::MemoryPreferences preferences;
    RecordingMixpanel mixpanel;
    game::NpcPlayerRelationship relationship;
    std::unique_ptr<game::FeedbackProvider> provider;
    // Declared after the loop it uses and before the events, driver and runner built on it.
    // Destruction runs in reverse, so the runner goes before the scene, and both go before the
    // provider and the mixpanel recorder.
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    game::FeedbackView* view = nullptr;
};

// One close takes the count from 3 to 2. The second request in the same run is passed over
// although two remain, and closing tracks nothing.
TEST_F(FeedbackViewTest, ThePromptShowsItsQuestionAndAfterAClosePassesOverTheRestOfTheRun) {
    EXPECT_FALSE(Shown());
    Ask();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(view->State(), game::FeedbackView::FeedbackViewState::Initial);
    EXPECT_THAT(driver.VisibleTexts(), ::testing::IsSupersetOf({"Enjoying Lumakin?", "Rate us", "Not now"}));
    driver.Click("NotNowButton");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(preferences.GetInt("FeedbackRequests", -1), 2);
    Ask();
    EXPECT_FALSE(Shown());
    EXPECT_THAT(mixpanel.Calls, IsEmpty());
}

TEST_F(FeedbackViewTest, ClosingThreeTimesInThreeRunsUsesTheRequestsUp) {
    for (int run = 0; run < 3; ++run) {
        // The constructor has already made the first start, so only the second and third runs load
        // again.
        if (run > 0) {
            Load();
        }
        Ask();
        ASSERT_TRUE(Shown()) << run;
        driver.Click("NotNowButton");
    }
    EXPECT_EQ(preferences.GetInt("FeedbackRequests", -1), 0);
    Load();
    Ask();
    // A count used up by closing reads the same as feedback given: both leave 0 in the store.
    EXPECT_TRUE(provider->HasProvidedFeedback());
    EXPECT_EQ(relationship.RelationshipUpdatedEvent().SubscriberCount(), 0u);
}

// The count falls to 0 as soon as the page opens, before anything is sent. ElementsAre allows
// exactly one tracked call, so opening the page must not add one.
TEST_F(FeedbackViewTest, OpeningTheCommentPageCountsAsFeedbackAndSendingTracksTheComment) {
    Ask();
    driver.Click("CommentButton");
    EXPECT_EQ(view->State(), game::FeedbackView::FeedbackViewState::Feedback);
    EXPECT_EQ(preferences.GetInt("FeedbackRequests", -1), 0);
    driver.Type("FeedbackField", "More hats, please");
    driver.Click("SendButton");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(preferences.GetInt("FeedbackRequests", -1), 0);
    EXPECT_THAT(mixpanel.Calls, ElementsAre("TrackEvent FeedbackGiven Feedback=More hats, please"));
}

TEST_F(FeedbackViewTest, TheThirdOfFiveStarsFillsThreeAndRatesThree) {
    Ask();
    driver.Click("RateButton");
    EXPECT_EQ(view->State(), game::FeedbackView::FeedbackViewState::Appstore);
    EXPECT_EQ(preferences.GetInt("FeedbackRequests", -1), 0);
    driver.Click("Star5");
    // A lower star after a higher one takes stars four and five back, and the rating sent is the
    // last click, 3, not the highest.
    driver.Click("Star3");
    EXPECT_THAT(StarSprites(),
                ElementsAre("StarFilled", "StarFilled", "StarFilled", "StarUnfilled", "StarUnfilled"));
    driver.Click("SubmitRatingButton");
    EXPECT_THAT(mixpanel.Calls, ElementsAre("TrackEvent AppRatingGiven Rating=3"));
}

// Submitting works without a choice and sends 0, a value that no star stands for.
TEST_F(FeedbackViewTest, RatingWithoutAStarSendsZero) {
    Ask();
    driver.Click("RateButton");
    EXPECT_THAT(StarSprites(), ::testing::Each("StarUnfilled"));
    driver.Click("SubmitRatingButton");
    EXPECT_THAT(mixpanel.Calls, ElementsAre("TrackEvent AppRatingGiven Rating=0"));
}

TEST_F(FeedbackViewTest, TheOverlayReachesPastTheSafeArea) {
    platform.GetScreen().SetSize(1000, 2000);
    platform.GetScreen().SetSafeArea({0, 100, 1000, 1800});
    // The constructor loaded the pop-up under the earlier screen size, so it is loaded again with
    // the new one.
    Load();
    auto* overlay = driver.Find("UiRoot/FeedbackView/Overlay")->GetComponent<engine::ui::RectTransform>();
    // Read as fractions of the parent, -0.9 to 1.9 makes the overlay 2.8 parent heights tall, 0.9
    // beyond each end. That 0.9 equals 1800 / 2000, the safe area's share of the screen height.
    // The right edge stays at 1.0, as the safe area spans the full width.
    EXPECT_FLOAT_EQ(overlay->GetAnchorMin().y, -0.9f);
    EXPECT_FLOAT_EQ(overlay->GetAnchorMax().y, 1.9f);
    EXPECT_FLOAT_EQ(overlay->GetAnchorMax().x, 1.0f);
}

} // namespace
