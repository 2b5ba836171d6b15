/*
 * Checks the requests that the game's backend endpoints send, and the way their failures come out,
 * against a fake HTTP client. A table pairs each endpoint call with a canned reply and the request
 * expected from it. The fixture runs a call on a frame loop until its task is done, and the test
 * then reads the request the fake client recorded. A reply is queued before the call it belongs
 * to, because the run does not return until the task has ended. Separate tests cover a signed-out
 * user, error statuses, a transport failure, a failed token lookup and null members in a chat log
 * entry.
 */
#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/HttpTransportException.h"
#include "game/Endpoints/EndpointRequestException.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/ChatRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::net;
using testsupport::BackendEndpoints;

namespace {

constexpr const char* Base = "https://backend.test";

// Holds one filled record and one left at its defaults, so a single body shows both forms. The
// SetNpcData row spells out the resulting JSON, so a change here needs the same change there.
game::NpcDataCollectionOld SavedRecords() {
    game::NpcDataCollectionOld records;
    game::NpcDataUnsafe record;
    record.ExperiencePoints = 12;
    record.RewardsClaimed = 1;
    // The empty Top is expected in the body as "Top":"", neither dropped nor turned into null.
    record.CustomizationOptions = game::NpcCustomizationOptions{{game::CustomizationType::Hat, "hat-1"},
                                                                {game::CustomizationType::Top, ""}};
    records.Collection["npc-1"] = record;
    // The untouched record is expected as two zeros and a null CustomizationOptions.
    records.Collection["npc-2"] = game::NpcDataUnsafe();
    records.SelectedNpcId = "npc-1";
    return records;
}

// One endpoint call, the reply it gets and the request it must produce. In ContentType and Body,
// nullopt means the request carries none at all, which is not the same as an empty string.
struct RequestCase {
    std::string Name;
    // Returns a plain Task<void>, so endpoints with different result types fit in one table; the
    // lambdas drop the result. A lambda coroutine reaches its captures through the closure object,
    // so a capturing row would have to outlive its task.
    std::function<Task<void>(BackendEndpoints&)> Call;
    std::string Reply;
    std::string Method;
    std::string Path;
    std::optional<std::string> ContentType;
    // Compared as exact text, so member order, spacing and escapes in the JSON all count.
    std::optional<std::string> Body;
};

std::vector<RequestCase> RequestCases() {
    using Action = game::NpcChecklistAction;
    return {
        {"GetInitData", [](BackendEndpoints& e) -> Task<void> { co_await e.GetUserInitData.GetInitData(); },
         "{}", "GET", "get-user-init-data-v10", std::nullopt, std::nullopt},
        {"GetConfigData",
         [](BackendEndpoints& e) -> Task<void> { co_await e.GetRemoteConfigs.GetConfigData(); }, "{}", "GET",
         "get-remote-configs-v3", std::nullopt, std::nullopt},
        {"GetShopCatalogue",
         [](BackendEndpoints& e) -> Task<void> { co_await e.GetShopCatalogue.GetShopCatalogue(); }, "{}",
         "GET", "get-shop-catalogue", std::nullopt, std::nullopt},
        {"GetFriends", [](BackendEndpoints& e) -> Task<void> { co_await e.GetSocialData.GetFriends(); }, "{}",
         "GET", "get-social-data", std::nullopt, std::nullopt},
        {"TryGetReward", [](BackendEndpoints& e) -> Task<void> { co_await e.AdReward.TryGetReward(); }, "{}",
         "POST", "ad-rewards-v2", std::nullopt, std::nullopt},
        {"SetDailyReward",
         [](BackendEndpoints& e) -> Task<void> { co_await e.SetDailyRewards.SetDailyReward(); }, "true",
         "POST", "daily-rewards-v2", std::nullopt, std::nullopt},
        {"SetLevelRewards",
         [](BackendEndpoints& e) -> Task<void> { co_await e.SetNpcLevelRewards.SetLevelRewards("npc-1"); },
         "true", "POST", "set-level-rewards-v4", "text/plain", "npc-1"},
        {"Cure", [](BackendEndpoints& e) -> Task<void> { co_await e.NpcCureAction.Cure("npc-1"); }, "true",
         "POST", "cure-action-v3", "text/plain", "npc-1"},
        {"UpdateHappinessLevel",
         [](BackendEndpoints& e) -> Task<void> { co_await e.SetNpcHappiness.UpdateHappinessLevel("npc-1"); },
         "{}", "POST", "set-npc-happiness-v3", "text/plain", "npc-1"},
        {"TryChecklistAction feed",
         [](BackendEndpoints& e) -> Task<void> {
             // A named action travels by its name, "Feed", and the item goes into ExtraInfo.
             co_await e.NpcChecklistAction.TryChecklistAction("npc-1", Action::Feed, "apple");
         },
         "{}", "POST", "npc-checklist-action-v5", std::nullopt,
         R"({"NpcId":"npc-1","RequestType":"Feed","ExtraInfo":"apple"})"},
        {"TryChecklistAction without item",
         [](BackendEndpoints& e) -> Task<void> {
             // Without an item, ExtraInfo stays in the body and is written as null.
             co_await e.NpcChecklistAction.TryChecklistAction("npc-1", Action::Clean, std::nullopt);
         },
         "{}", "POST", "npc-checklist-action-v5", std::nullopt,
         R"({"NpcId":"npc-1","RequestType":"Clean","ExtraInfo":null})"},
        {"TryChecklistAction unnamed action",
         [](BackendEndpoints& e) -> Task<void> {
             // For the value 7 the body is expected to hold the text "7" in place of a name, and
             // the request still goes out.
             co_await e.NpcChecklistAction.TryChecklistAction("npc-1", static_cast<Action>(7), std::nullopt);
         },
         "{}", "POST", "npc-checklist-action-v5", std::nullopt,
         R"({"NpcId":"npc-1","RequestType":"7","ExtraInfo":null})"},
        {"SetNpcData",
         [](BackendEndpoints& e) -> Task<void> { co_await e.SetNpcData.SetNpcData(SavedRecords()); }, "",
         "POST", "set-npc-data", "application/json",
         R"({"Collection":{"npc-1":{"ExperiencePoints":12,"RewardsClaimed":1,"CustomizationOptions":)"
         R"({"Hat":"hat-1","Top":""}},"npc-2":{"ExperiencePoints":0,"RewardsClaimed":0,)"
         R"("CustomizationOptions":null}},"SelectedNpcId":"npc-1"})"},
        {"SetNpcData new record set",
         [](BackendEndpoints& e) -> Task<void> {
             // A default-built set gives an empty Collection object and a null SelectedNpcId.
             co_await e.SetNpcData.SetNpcData(game::NpcDataCollectionOld());
         },
         "", "POST", "set-npc-data", "application/json", R"({"Collection":{},"SelectedNpcId":null})"},
        {"TryUnlock",
         [](BackendEndpoints& e) -> Task<void> { co_await e.NpcUnlock.TryUnlock("prod-1", "npc-2"); }, "{}",
         "POST", "unlock-npc", std::nullopt, R"({"ProductId":"prod-1","UnlockableId":"npc-2"})"},
        {"TryPurchase",
         [](BackendEndpoints& e) -> Task<void> { co_await e.ShopPurchase.TryPurchase("prod-1"); }, "{}",
         "POST", "shop-purchasing-v1", std::nullopt, R"({"ProductId":"prod-1"})"},
        {"UpdateShopCatalogue",
         [](BackendEndpoints& e) -> Task<void> {
             // The argument is sent as a JSON string with its quotes, 11 characters for Cosmetics,
             // whereas SendGift below sends its id as bare text.
             co_await e.UpdateShopCatalogue.UpdateShopCatalogue("Cosmetics");
         },
         "{}", "POST", "update-shop-catalogue-v2", std::nullopt, R"("Cosmetics")"},
        {"UpdateShopCatalogue escaped",
         [](BackendEndpoints& e) -> Task<void> {
             co_await e.UpdateShopCatalogue.UpdateShopCatalogue("a\"b\\");
         },
         "{}", "POST", "update-shop-catalogue-v2", std::nullopt, R"("a\"b\\")"},
        {"SetDecorationData",
         [](BackendEndpoints& e) -> Task<void> {
             // DecorationColorId is left unset and is expected as an empty string, not null. The
             // reply "ignored" is not JSON, so this row also shows that the call succeeds without
             // a parsable reply.
             game::DecorationLocationData choice;
             choice.DecorationObjectId = "chair-2";
             co_await e.SetDecoration.SetDecorationData("chair", choice);
         },
         "ignored", "POST", "set-decoration-v1", std::nullopt,
         R"({"DecorationLocationId":"chair","DecorationObjectId":"chair-2","DecorationColorId":""})"},
        {"SendGift", [](BackendEndpoints& e) -> Task<void> { co_await e.Gifting.SendGift("gift-1"); }, "true",
         "POST", "send-gift", std::nullopt, "gift-1"},
        {"SendChatData",
         [](BackendEndpoints& e) -> Task<void> {
             // Both samples and the expected JSON come from the shared test support, so they have
             // to be changed together.
             co_await e.UserChatDataStore.SendChatData("npc-1", testsupport::SampleChatRequest(),
                                                       testsupport::SampleChatResponse());
         },
         "", "POST", "user-chat-message-v2", std::nullopt, testsupport::SampleChatDataJson},
        {"SetUserName",
         [](BackendEndpoints& e) -> Task<void> { co_await e.SetUserName.SetUserName("Ana Maria"); }, "",
         "POST", "set-user-name", "text/plain", "Ana Maria"},
        {"SetSurveyResult",
         [](BackendEndpoints& e) -> Task<void> {
             // Personal is added before AgeRange, and the body must keep that order; sorting by
             // key would swap the two and fail the text comparison.
             engine::json::OrderedMap<std::string, std::string> choices;
             choices["Personal"] = "likes \"tea\"";
             choices["AgeRange"] = "18-24";
             co_await e.UserOnboardingSurvey.SetSurveyResult(choices);
         },
         "", "POST", "user-onboarding-survey", std::nullopt,
         R"({"Personal":"likes \"tea\"","AgeRange":"18-24"})"},
        {"SetTutorialDataStatus",
         [](BackendEndpoints& e) -> Task<void> {
             game::TutorialStatusData status;
             status.TutorialLastCompletedSteps["intro"] = 2;
             co_await e.SetTutorialDataStatus.SetTutorialDataStatus(status);
         },
         "", "POST", "set-tutorial-status", std::nullopt, R"({"TutorialLastCompletedSteps":{"intro":2}})"},
        {"SendFriendRequest",
         [](BackendEndpoints& e) -> Task<void> { co_await e.SetSocialData.SendFriendRequest("user-9"); },
         "true", "POST", "set-social-data", std::nullopt, "user-9"},
        {"SetCurrency",
         [](BackendEndpoints& e) -> Task<void> {
             // The currency type travels as a number, 1 for Diamonds, unlike the checklist action,
             // which travels by name. The quotes inside the last argument must come out escaped.
             co_await e.DevSetCurrency.SetCurrency(game::CurrencyType::Diamonds, 500, "open \"sesame\"");
         },
         "true", "POST", "dev-set-currency", std::nullopt,
         R"({"Type":1,"Amount":500,"Password":"open \"sesame\""})"},
    };
}

// Gives each test its own loop, client and endpoints, with a user already signed in.
class EndpointRequestsTest : public ::testing::Test {
protected:
    // This token is the one the header checks expect, as "Bearer id-token-1".
    EndpointRequestsTest() { endpoints.Auth.SignIn("user-1", "id-token-1"); }

    // Steps the loop until the task has ended and hands the task back, failed or not. The caller
    // has to check its state, since a failure stays inside the task.
    Task<void> Run(const std::function<Task<void>(BackendEndpoints&)>& call) {
        Task<void> task = call(endpoints);
        testsupport::StepUntilDone(loop, task);
        return task;
    }

    FrameLoop loop;
    FakeHttpClient http;
    // Built from http, so http must stay declared above it; members are initialised in declaration
    // order.
    BackendEndpoints endpoints{http, Base};
};

// An auth whose token lookup fails on every call.
class ThrowingTokenAuth : public testsupport::FakeOrvellsFirebaseAuth {
public:
    Task<std::string> GetAuthToken() override {
        throw std::runtime_error("token refresh failed");
        // Never reached, but the co_return makes this function a coroutine. The exception
        // therefore goes to the task's promise instead of straight out of the call.
        co_return std::string();
    }
};

} // namespace

// Runs the rows one after another over the same client, queueing one reply for each.
TEST_F(EndpointRequestsTest, EveryFunctionSendsItsMethodAddressBodyAndOnlyTheAuthorizationHeader) {
    for (const auto& row : RequestCases()) {
        SCOPED_TRACE(row.Name);
        http.Enqueue(FakeHttpReply::Status(200, row.Reply));
        Task<void> task = Run(row.Call);
        // Stops the whole test on a failed call, because LastRequest might then belong to an
        // earlier row. The checks below are EXPECTs, so one row can report several differences.
        ASSERT_TRUE(task.IsCompletedSuccessfully());

        const HttpRequest& request = http.LastRequest();
        EXPECT_EQ(request.Method, row.Method);
        EXPECT_EQ(request.Url, std::string(Base) + "/" + row.Path);
        // Compares the whole list, so an additional header fails the row. The content type is a
        // field of its own and is checked separately.
        EXPECT_EQ(request.Headers, (std::vector<HttpHeader>{{"Authorization", "Bearer id-token-1"}}));
        EXPECT_EQ(request.ContentType, row.ContentType);
        EXPECT_EQ(request.Body, row.Body);
        // Zero and negative values both count as no limit here.
        EXPECT_LE(request.TimeoutSeconds, 0) << "no time limit of the game's own";
    }
    EXPECT_TRUE(http.UnexpectedRequests().empty());
}

// The addresses are written out in full, so a change to Base fails here, while the table builds
// its addresses from Base and would follow along.
TEST_F(EndpointRequestsTest, EndpointLinkIsTheBaseAddressSlashAndThePath) {
    EXPECT_EQ(endpoints.GetUserInitData.EndpointLink(), "https://backend.test/get-user-init-data-v10");
    EXPECT_EQ(endpoints.SetTutorialDataStatus.EndpointLink(), "https://backend.test/set-tutorial-status");
}

TEST_F(EndpointRequestsTest, SignedOutRequestsAreStillSentWithABareBearerPrefix) {
    // Undoes the sign-in made by the fixture's constructor. The task is let go, and the loop is
    // not stepped before the next call begins.
    endpoints.Auth.SignOut().Forget();
    http.Enqueue(FakeHttpReply::Status(200, "true"));
    Run([](BackendEndpoints& e) -> Task<void> { co_await e.Gifting.SendGift("gift-1"); });
    // The header is still present, and the space after Bearer stays although no token follows it.
    EXPECT_EQ(http.LastRequest().Headers, (std::vector<HttpHeader>{{"Authorization", "Bearer "}}));
}

// Mixes GET and POST calls, with and without a body, so the same error is expected whatever the
// shape of the request.
TEST_F(EndpointRequestsTest, ErrorStatusesRaiseWithStatusErrorTextAndBody) {
    struct Row {
        int Status;
        std::function<Task<void>(BackendEndpoints&)> Call;
    };
    const std::vector<Row> rows = {
        {404,
         [](BackendEndpoints& e) -> Task<void> {
             co_await e.GetUserInitData.GetInitData();
         }},
        {500,
         [](BackendEndpoints& e) -> Task<void> {
             co_await e.SetDailyRewards.SetDailyReward();
         }},
        {401,
         [](BackendEndpoints& e) -> Task<void> {
             co_await e.SetUserName.SetUserName("Ana");
         }},
        {503,
         [](BackendEndpoints& e) -> Task<void> {
             co_await e.UpdateShopCatalogue.UpdateShopCatalogue("x");
         }},
        {302,
         [](BackendEndpoints& e) -> Task<void> {
             // A 302 raises as well, so the failures are not limited to the 4xx and 5xx codes.
             co_await e.SetTutorialDataStatus.SetTutorialDataStatus(game::TutorialStatusData());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Status);
        http.Enqueue(FakeHttpReply::Status(row.Status, "server says no"));
        Task<void> task = Run(row.Call);
        // Must hold before the rethrow below, since std::rethrow_exception requires a non-null
        // exception pointer.
        ASSERT_TRUE(task.IsFaulted());
        try {
            // Rethrown by hand because EXPECT_THROW checks just the type, while this test also
            // reads the fields of the error.
            std::rethrow_exception(task.Exception());
        } catch (const game::EndpointRequestException& error) {
            EXPECT_EQ(error.StatusCode(), row.Status);
            EXPECT_EQ(error.ErrorText(), HttpResponse::DescribeStatus(row.Status));
            EXPECT_EQ(error.Body(), "server says no");
            EXPECT_EQ(error.EndpointLink(), http.LastRequest().Url);
        } catch (...) {
            // Reports an error of another type as a failure of this row and lets the loop go on to
            // the next.
            ADD_FAILURE() << "expected an EndpointRequestException";
        }
    }
}

// Here no HTTP status exists, so the client's own exception must reach the caller instead of an
// EndpointRequestException.
TEST_F(EndpointRequestsTest, ATransportFailurePassesOutUnchanged) {
    http.Enqueue(FakeHttpReply::TransportFailure("Could not connect"));
    Task<void> task =
        Run([](BackendEndpoints& e) -> Task<void> { co_await e.GetRemoteConfigs.GetConfigData(); });
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(task.Exception()), HttpTransportException);
}

// Builds the chain by hand, from auth to request provider to sender to endpoint, because the
// fixture's endpoints come with an auth that works.
TEST(EndpointTokenTest, AFailedTokenLookupPassesOutAndSendsNothing) {
    FrameLoop loop;
    FakeHttpClient http;
    ThrowingTokenAuth auth;
    game::AuthenticatedWebRequestProvider requests(auth);
    game::EndpointRequestSender sender(requests, http, Base);
    game::NpcCureActionEndpoint cure(sender);

    // No reply is queued, as the call must fail before a request reaches the client.
    Task<game::EndpointResult<bool>> task = cure.Cure("npc-1");
    testsupport::StepUntilDone(loop, task);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(task.Exception()), std::runtime_error);
    EXPECT_TRUE(http.Requests().empty());
}

// Clears one member on each side of a chat log entry and expects both keys in the body with a null
// value.
TEST_F(EndpointRequestsTest, AChatLogEntryWritesAMemberItsServiceRequiresAsNullWhenItIsNull) {
    ScopedLogCapture log;
    testsupport::ChatRequest request = testsupport::SampleChatRequest();
    request.UserId.reset();
    testsupport::ChatResponse response = testsupport::SampleChatResponse();
    response.ConversationId.reset();
    // Ties the reply to this one address instead of to the next request in line.
    http.EnqueueFor(endpoints.UserChatDataStore.EndpointLink(), FakeHttpReply::Status(200));
    endpoints.UserChatDataStore.SendChatData("npc-1", request, response).Forget();
    // The task was let go above, so there is nothing to wait on; the request has to be recorded
    // within these two frames.
    loop.StepFrames(2);

    // Guards the access to element 0 below.
    ASSERT_EQ(http.Requests().size(), 1u);
    const auto body = nlohmann::json::parse(*http.Requests()[0].Body);
    EXPECT_TRUE(body["Request"]["userId"].is_null());
    EXPECT_TRUE(body["Response"]["conversationId"].is_null());
    // With no task to inspect, the captured log is where an error is looked for.
    EXPECT_EQ(log->Count(LogLevel::Exception), 0u);
}
