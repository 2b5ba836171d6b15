/*
 * Shows the memories view against a scripted endpoint and checks its rows, which of its two panels
 * is up, and how it treats failed, repeated and late replies. Each test arranges a reply first and
 * then activates the view, whose fetch turns the reply into rows under the content object. Hiding
 * the view clears the rows and ends that showing, after which its reply no longer counts.
 */
#include "game/UI/Memories/MemoriesView.h"

#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "game/UIControl/UiObjectView.h"
#include "scene/Memories/MemoriesTemplates.h"
#include "tests/game/support/ChatServices.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* ContentPath = "MemoriesView/List/Viewport/Content";

class MemoriesViewTest : public testsupport::ChatServicesTest {
protected:
    MemoriesViewTest() {
        container.Bind<game::NpcSelectionServices>().FromInstance(&Selection);
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(&Endpoints.Auth);
        container.Bind<game::Wispen>().FromInstance(&AiService);
        container.Bind<engine::TweenManager>().FromInstance(&tweens);
        container.SetScene(&scene);
        container.Run();
        scene::RegisterMemoriesTemplates(scene.Templates());
        FetchChatPlayer();
        // Created inactive, because activating it starts the fetch and the test has yet to script
        // the reply.
        view = &container.InstantiateTemplate(scene::MemoriesViewTemplateName, nullptr, false);
    }

    // Has to equal the address the view requests, including the agent and the signed-in user, for
    // a scripted reply to reach it.
    std::string MemoriesUrl() const {
        return std::string("https://") + testsupport::ChatAiHost + "/memories/agent-a/" +
               Endpoints.Auth.GetUserId().value_or("");
    }
    // Ids follow the position, "m-0", "m-1" and so on. The contents are inserted without escaping,
    // so they must not contain quotes or backslashes. An empty list gives {"memories":[]}, a valid
    // reply without memories.
    static std::string Reply(const std::vector<std::string>& contents) {
        std::string memories;
        for (std::size_t i = 0; i < contents.size(); ++i) {
            memories += (i ? "," : "") + std::string(R"({"id":"m-)") + std::to_string(i) +
                        R"(","content":")" + contents[i] + R"("})";
        }
        return R"({"memories":[)" + memories + "]}";
    }
    void ScriptMemories(const std::vector<std::string>& contents) {
        Http.EnqueueFor(MemoriesUrl(), engine::net::FakeHttpReply::Status(200, Reply(contents)));
    }

    void Show() {
        // Activation begins a new fetch, and the two frames let its reply arrive and become rows.
        view->SetActive(true);
        Loop.StepFrames(2);
    }
    void Leave() {
        view->SetActive(false);
        Loop.StepFrames(1); // the rows go at the end of the frame
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        engine::scene::GameObject& content = ui.Get(ContentPath);
        for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
            // Rows already marked for destruction can still be children until the frame ends, so
            // they are left out.
            if (!content.GetChild(i).IsDestroying()) {
                rows.push_back(content.GetChild(i)
                                   .FindChild("Description")
                                   ->GetComponent<engine::ui::Label>()
                                   ->GetText());
            }
        }
        return rows;
    }
    bool ListShown() { return ui.Get("MemoriesView/List").IsActiveSelf(); }
    bool EmptyPanelShown() { return ui.Get("MemoriesView/NoMemories").IsActiveSelf(); }

    engine::platform::Platform platform;
    engine::TweenManager tweens{Loop};
    engine::scene::Scene scene{Loop};
    engine::di::Container container{&Loop};
    engine::testing::UiDriver ui{scene};
    engine::scene::GameObject* view = nullptr;
};

TEST_F(MemoriesViewTest, EveryMemoryIsARowInTheReplysOrder) {
    ScriptMemories({"Likes tea", "Has a cat named Miso", "Went hiking on Sunday"});
    Show();
    EXPECT_THAT(Rows(), ElementsAre("Likes tea", "Has a cat named Miso", "Went hiking on Sunday"));
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(EmptyPanelShown());
    EXPECT_EQ(view->GetComponent<game::MemoriesView>()->MemoryList()->Memories.size(), 3u);
}

TEST_F(MemoriesViewTest, NoMemoriesShowTheEmptyPanel) {
    ScriptMemories({});
    Show();
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(EmptyPanelShown());
}

// A failure must not look like an empty list: the empty panel would tell players that they have no
// memories when the view simply does not know. An error status and an empty reply are treated
// alike.
TEST_F(MemoriesViewTest, AFailedFetchShowsNeitherPanel) {
    Http.EnqueueFor(MemoriesUrl(), engine::net::FakeHttpReply::Status(503));
    Show();
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_FALSE(ListShown());
    EXPECT_FALSE(EmptyPanelShown());

    Http.EnqueueFor(MemoriesUrl(), engine::net::FakeHttpReply::Empty());
    // Leaving first makes the next Show a new showing with its own fetch.
    Leave();
    Show();
    EXPECT_FALSE(ListShown());
    EXPECT_FALSE(EmptyPanelShown());
}

TEST_F(MemoriesViewTest, ShowingAgainFetchesAnewWithoutDuplicates) {
    ScriptMemories({"Likes tea"});
    Show();
    Leave();
    EXPECT_THAT(Rows(), IsEmpty());
    ScriptMemories({"Likes tea", "Plays the violin"});
    Show();
    EXPECT_THAT(Rows(), ElementsAre("Likes tea", "Plays the violin"));
}

TEST_F(MemoriesViewTest, AReplyForAShowingThatHasEndedIsDropped) {
    // Keeps the first request open, so the reply scripted later goes to the second showing.
    engine::net::FakeHttpHold first = Http.HoldFor(MemoriesUrl());
    Show();
    Leave(); // before the reply came
    ScriptMemories({"Plays the violin"});
    Show();
    EXPECT_THAT(Rows(), ElementsAre("Plays the violin"));

    // The late reply carries different texts, so applying or appending it would change the rows.
    first.Release(200, Reply({"Likes tea", "Another companion's memory"}));
    Loop.StepFrames(2);
    EXPECT_THAT(Rows(), ElementsAre("Plays the violin"));
    EXPECT_TRUE(ListShown());
}

} // namespace
