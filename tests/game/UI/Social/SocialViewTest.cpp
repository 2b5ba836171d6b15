/*
 * Drives the social view through the UI frame and checks its friends list, its loading text and
 * the sharing of the invite link. The fixture registers the view templates, loads a scene bound to
 * its own social services and share fake, and then resolves the services that switch root views. A
 * test first prepares replies for the friends address, then shows the view, steps the loop so that
 * the fetch and the fill can run, and reads the outcome back from the scene objects. Held replies
 * let a test choose when, and in which order, fetches end.
 */
#include "game/UI/Social/SocialView.h"
#include "engine/log/Log.h"
#include "game/UI/Social/FriendSlot.h"
#include "game/Utils/CodeStatics.h"
#include "scene/UI/Social/SocialTemplates.h"
#include "sdk/share/FakeNativeShare.h"
#include "tests/game/Social/SocialTestSupport.h"
#include "tests/game/UIControl/UiFrameTestScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::net::FakeHttpReply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* TwoFriends =
    R"({"Friends":{"u2":{"UserName":"Juno","Accepted":true},"u3":{"UserName":"Kai","Accepted":false}}})";
constexpr const char* View = "UiRoot/Views/SocialView";

// The social view in the UI frame, over the social services of a game opened by an invite link, with
// "user-1" signed in; "MenuView" is another root view to switch to.
class SocialViewTest : public ::testing::Test, protected testsupport::SocialHarness {
protected:
    // Binds the fixture's own social services and share fake by pointer, so a test inspects the
    // very objects the view works with. The fixture must therefore outlive the loaded scene.
    class Binds : public engine::di::IInstaller {
    public:
        explicit Binds(SocialViewTest& test) : _test(test) {}
        void InstallBindings(engine::di::Container& container) override {
            container.Bind<game::SocialServices>().FromInstance(&_test.social);
            container.Bind<sdk::INativeShare>().FromInstance(static_cast<sdk::INativeShare*>(&_test.share));
        }

    private:
        SocialViewTest& _test;
    };

    // Templates are registered before the load, because the frame refers to its root views by
    // template name. The UI services come last, since they are resolved from the container that
    // the load sets up.
    SocialViewTest() : SocialHarness("l://o?invite=inviter-1") {
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        scene::RegisterSocialTemplates(registry);
        uiframetest::RegisterRootView(registry, "MenuView", game::UiElementType::MainMenu,
                                      game::UiCanvasType::Default, game::UiTransitionType::None, {});
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& frame = context.AddInstaller<uiframetest::UiFrameInstaller>();
            frame.BuildFrame(loading);
            frame.Provider->SetUiObjects(
                {scene::SocialUiObjectTemplate(),
                 {"MenuView", game::UiElementType::MainMenu, game::UiCanvasType::Default}});
            context.AddInstaller<Binds>(*this);
        });
        ui = runner.GetContainer()->Resolve<game::UiControlServices>();
    }

    std::string FriendsUrl() const { return endpoints.GetSocialData.EndpointLink(); }

    // The 30 frames leave time for the change of views and for an enqueued reply to reach the
    // list. A test that needs to interrupt a fetch calls DisplayRootUi itself and steps fewer
    // frames.
    void Show(game::UiElementType type) {
        ui->DisplayRootUi(type);
        loop.StepFrames(30);
    }

    // The names and request buttons of the slots under the list, as "name" or "name (request)".
    std::vector<std::string> Slots() const {
        std::vector<std::string> slots;
        engine::scene::GameObject* list = driver.Find(std::string(View) + "/Friends");
        // A list that is not found gives an empty result instead of a crash.
        for (std::size_t i = 0; list && i < list->GetChildCount(); ++i) {
            engine::scene::GameObject& slot = list->GetChild(i);
            // A closed slot can still be among the children while its destruction is pending;
            // without this check it would be reported as a friend still listed.
            if (slot.IsDestroying()) {
                continue;
            }
            std::string text = slot.FindChild("Name")->GetComponent<engine::ui::Label>()->GetText();
            if (slot.FindChild("Request")->IsActiveSelf()) {
                text += " (request)";
            }
            slots.push_back(text);
        }
        return slots;
    }

    bool LoadingShown() const { return driver.Find(std::string(View) + "/Loading")->IsActiveSelf(); }

    engine::platform::Platform platform;
    sdk::FakeNativeShare share;
    // The event system, the driver and the runner are built on this scene, so it is declared
    // before them and destroyed after them.
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    game::UiControlServices* ui = nullptr;
};

TEST_F(SocialViewTest, ShowsTheFriendsWithRequestButtonsForPendingOnesAndTheInviteLink) {
    // Holding the reply keeps the fetch open, which makes the state before the fill observable:
    // loading text on, no slots.
    auto hold = http.HoldFor(FriendsUrl());
    Show(game::UiElementType::Social);
    EXPECT_TRUE(LoadingShown());
    EXPECT_THAT(Slots(), IsEmpty());
    hold.Release(200, TwoFriends);
    loop.Step();

    EXPECT_THAT(Slots(), ElementsAre("Juno", "Kai (request)"));
    EXPECT_FALSE(LoadingShown());
    const auto texts = driver.VisibleTexts();
    EXPECT_THAT(texts, ::testing::Contains("https://lumakin.test/invite/user-1"));
    // The debug flag serves as the expected count: 1 asks for exactly one such text, 0 for none.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "sender id: inviter-1"),
              game::CodeStatics::IsDebugVersion);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "link clicked: l://o?invite=inviter-1"),
              game::CodeStatics::IsDebugVersion);
}

// The closed slot is a matter of the view alone: the second showing fetches again, gets the same
// pending friend and lists Kai once more.
TEST_F(SocialViewTest, AcceptingOrIgnoringClosesTheSlotOnlyUntilTheViewShowsAgain) {
    http.EnqueueFor(FriendsUrl(), FakeHttpReply::Status(200, TwoFriends));
    Show(game::UiElementType::Social);
    driver.Click(std::string(View) + "/Friends/FriendSlot/Request/AcceptButton");
    loop.Step();
    EXPECT_THAT(Slots(), ElementsAre("Juno"));
    EXPECT_EQ(http.Requests().size(), 1u); // the backend hears nothing of it

    http.EnqueueFor(FriendsUrl(), FakeHttpReply::Status(200, TwoFriends));
    Show(game::UiElementType::MainMenu);
    Show(game::UiElementType::Social);
    EXPECT_THAT(Slots(), ElementsAre("Juno", "Kai (request)"));
}

TEST_F(SocialViewTest, TwoQuickShowingsWithAFetchInFlightFillTheListOnce) {
    // Two holds on one address, one for the fetch of each showing, so both can be in flight
    // together.
    auto first = http.HoldFor(FriendsUrl());
    auto second = http.HoldFor(FriendsUrl());
    ui->DisplayRootUi(game::UiElementType::Social);
    loop.StepFrames(2);
    ui->DisplayRootUi(game::UiElementType::MainMenu);
    loop.StepFrames(2);
    ui->DisplayRootUi(game::UiElementType::Social);
    loop.StepFrames(30);
    ASSERT_TRUE(first.IsWaiting());
    ASSERT_TRUE(second.IsWaiting());

    // The newer fetch is answered first and the older one last, with a different friend. If the
    // late reply still counted, "Old" would join or replace the two names.
    second.Release(200, TwoFriends);
    first.Release(200, R"({"Friends":{"u4":{"UserName":"Old","Accepted":true}}})");
    loop.StepFrames(2);
    EXPECT_THAT(Slots(), ElementsAre("Juno", "Kai (request)"));
}

// The reply arrives after the view was hidden, so a successful fetch alone must not create slots.
TEST_F(SocialViewTest, AFillEndedByHidingTheViewAddsNothing) {
    auto hold = http.HoldFor(FriendsUrl());
    Show(game::UiElementType::Social);
    Show(game::UiElementType::MainMenu);
    hold.Release(200, TwoFriends);
    loop.StepFrames(2);
    EXPECT_THAT(Slots(), IsEmpty());
}

TEST_F(SocialViewTest, AFailedFetchLeavesTheListEmptyAndTheLoadingTextShown) {
    // The list is filled once before the failure, so the later check for an empty list proves that
    // the old slots were removed and not just that none were added.
    http.EnqueueFor(FriendsUrl(), FakeHttpReply::Status(200, TwoFriends));
    Show(game::UiElementType::Social);
    ASSERT_EQ(Slots().size(), 2u);
    Show(game::UiElementType::MainMenu);

    // Capturing starts after the successful showing, so the one exception counted belongs to the
    // failed fetch.
    engine::ScopedLogCapture capture;
    http.EnqueueFor(FriendsUrl(), FakeHttpReply::TransportFailure("no route"));
    Show(game::UiElementType::Social);
    EXPECT_THAT(Slots(), IsEmpty());
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(capture->Count(engine::LogLevel::Exception), 1u);
}

TEST_F(SocialViewTest, TheInviteLinkIsSharedAndCopied) {
    http.EnqueueFor(FriendsUrl(), FakeHttpReply::Status(200, TwoFriends));
    Show(game::UiElementType::Social);
    engine::ScopedLogCapture capture;
    driver.Click("ShareLinkButton");
    driver.Click("CopyLinkButton");

    ASSERT_EQ(share.Requests().size(), 1u);
    EXPECT_EQ(share.Requests()[0].Subject, "Lumakin");
    EXPECT_EQ(share.Requests()[0].Text, "Add me as a friend!");
    EXPECT_EQ(share.Requests()[0].Url, "https://lumakin.test/invite/user-1");
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Information, "Share result: Shared, selected app: Messages"));
    EXPECT_EQ(platform.ClipboardText(), "https://lumakin.test/invite/user-1");
}

} // namespace
