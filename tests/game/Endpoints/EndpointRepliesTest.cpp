/*
 * Pins down how each endpoint turns the text of a 200 reply into a result, a default, a failure or
 * an exception, and what it logs on the way. Invokers maps a function path to a call whose result
 * is described as text, and ReplyCases lists a reply with the text expected for it. The single
 * test walks the table: it queues the reply, runs the matching call on the signed-in endpoints and
 * compares the description and the log counts. A new row needs an invoker under the same path.
 */
#include "engine/async/Task.h"
#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/ChatRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

using namespace engine;
using namespace engine::net;
using testsupport::BackendEndpoints;

namespace {

// "Success <record JSON>", "Success true", "Fail", "Success" or "Done".
template <class T> std::string Describe(const game::EndpointResult<T>& result) {
    std::string text = result.IsSuccessful ? "Success" : "Fail";
    // The branches are chosen at compile time because the result's shape depends on T: a plain
    // bool, an optional record, or no value at all when T is void. A false answer reads "Success
    // false", which keeps it apart from a failed exchange.
    if constexpr (std::is_same_v<T, bool>) {
        text += result.Result ? " true" : " false";
    } else if constexpr (!std::is_void_v<T>) {
        // A record is added only when there is one, so a failed result without a value reads just
        // "Fail".
        if (result.Result) {
            text += " " + engine::json::Write(*result.Result);
        }
    }
    return text;
}

using Invoker = std::function<Task<std::string>(BackendEndpoints&)>;

// Wraps a typed call so that calls with different result types share one signature and fit in one
// map.
template <class F> Invoker Describing(F call) {
    // This coroutine reads the captured call through the lambda object, which is not copied into
    // the coroutine's frame. The lambda must therefore live until the task ends; the static map
    // below sees to that.
    return [call](BackendEndpoints& e) -> Task<std::string> {
        co_return Describe(co_await call(e));
    };
}

const std::map<std::string, Invoker>& Invokers() {
    // Built on first use and kept for the rest of the run, so the stored lambdas outlive the tasks
    // they start. The arguments are small samples, because the reply is what is under test.
    static const std::map<std::string, Invoker> invokers = {
        {"get-user-init-data-v10",
         Describing([](BackendEndpoints& e) { return e.GetUserInitData.GetInitData(); })},
        {"get-remote-configs-v3",
         Describing([](BackendEndpoints& e) { return e.GetRemoteConfigs.GetConfigData(); })},
        {"get-shop-catalogue",
         Describing([](BackendEndpoints& e) { return e.GetShopCatalogue.GetShopCatalogue(); })},
        {"get-social-data", Describing([](BackendEndpoints& e) { return e.GetSocialData.GetFriends(); })},
        {"ad-rewards-v2", Describing([](BackendEndpoints& e) { return e.AdReward.TryGetReward(); })},
        {"daily-rewards-v2",
         Describing([](BackendEndpoints& e) { return e.SetDailyRewards.SetDailyReward(); })},
        {"set-level-rewards-v4",
         Describing([](BackendEndpoints& e) { return e.SetNpcLevelRewards.SetLevelRewards("npc-1"); })},
        {"cure-action-v3", Describing([](BackendEndpoints& e) { return e.NpcCureAction.Cure("npc-1"); })},
        {"set-npc-happiness-v3",
         Describing([](BackendEndpoints& e) { return e.SetNpcHappiness.UpdateHappinessLevel("npc-1"); })},
        {"npc-checklist-action-v5", Describing([](BackendEndpoints& e) {
             return e.NpcChecklistAction.TryChecklistAction("npc-1", game::NpcChecklistAction::Pet,
                                                            std::nullopt);
         })},
        {"set-npc-data", Describing([](BackendEndpoints& e) {
             return e.SetNpcData.SetNpcData(game::NpcDataCollectionOld());
         })},
        {"unlock-npc",
         Describing([](BackendEndpoints& e) { return e.NpcUnlock.TryUnlock("prod-1", "npc-2"); })},
        {"shop-purchasing-v1",
         Describing([](BackendEndpoints& e) { return e.ShopPurchase.TryPurchase("prod-1"); })},
        {"update-shop-catalogue-v2", Describing([](BackendEndpoints& e) {
             return e.UpdateShopCatalogue.UpdateShopCatalogue("Cosmetics");
         })},
        {"set-decoration-v1", Describing([](BackendEndpoints& e) {
             return e.SetDecoration.SetDecorationData("chair", game::DecorationLocationData());
         })},
        {"send-gift", Describing([](BackendEndpoints& e) { return e.Gifting.SendGift("gift-1"); })},
        {"set-user-name", Describing([](BackendEndpoints& e) { return e.SetUserName.SetUserName("Ana"); })},
        {"user-onboarding-survey", Describing([](BackendEndpoints& e) {
             return e.UserOnboardingSurvey.SetSurveyResult(
                 engine::json::OrderedMap<std::string, std::string>());
         })},
        {"user-chat-message-v2",
         [](BackendEndpoints& e) -> Task<std::string> {
             // This call has no result to describe, so reaching the next line is the success. An
             // exception would leave the coroutine before "Done" and fault the task.
             co_await e.UserChatDataStore.SendChatData("npc-1", testsupport::SampleChatRequest(),
                                                       testsupport::SampleChatResponse());
             co_return "Done";
         }},
        {"set-tutorial-status",
         [](BackendEndpoints& e) -> Task<std::string> {
             co_await e.SetTutorialDataStatus.SetTutorialDataStatus(game::TutorialStatusData());
             co_return "Done";
         }},
        {"set-social-data",
         Describing([](BackendEndpoints& e) { return e.SetSocialData.SendFriendRequest("u-2"); })},
    };
    return invokers;
}

// Results are compared as text, so the names and order of the fields must match the writer
// exactly. Adding or moving a field of InitData means changing this string too.
const std::string DefaultInitData =
    R"({"UserName":null,"IsOnboardingComplete":false,"NpcData":null,"NpcDataNew":null,"InventoryData":null,)"
    R"("DailyRewards":null,"CurrencyData":null,"DecorationData":null,"AdsData":null,"ShopRefreshData":null,)"
    R"("Choices":null,"TutorialStatusData":null})";
// The config used when the reply is empty, null or broken: the section is present and its numbers
// are all zero.
const std::string DefaultConfig =
    R"({"CaringConfig":{"CaringRewardCoin":0,"CaringRewardExperiencePoints":0,"CaringRewardMultiplier":0,)"
    R"("MaxHunger":0,"MaxPet":0,"MaxClean":0,"MaxExcercise":0,"SicknessTriggerThreshold":0,)"
    R"("SicknessTriggerPeriod":0}})";
// A fresh record starts at happiness 50, with both times at the minimum date, which is written
// without a trailing Z.
const std::string NewHappiness =
    R"({"LastDecrementedUTC":"0001-01-01T00:00:00","LastCompletedChecklistUTC":"0001-01-01T00:00:00",)"
    R"("HappinessLevel":50})";

// The last two fields have defaults, so a row for a quiet case stops after the expected text.
struct ReplyCase {
    std::string Path;
    std::string Reply;
    // The result described, or "Raises" when the parse error passes out of the awaited call.
    std::string Expected;
    // The error line logged ("" for none), and whether the parse error goes to the exception log.
    std::string ErrorLine = {};
    // Separate from ErrorLine because the two logs vary on their own: a broken ad reward reply
    // logs the exception and no error line, while a broken shop refresh does the reverse.
    bool ExceptionLogged = false;
};

// Empty and null replies are handled per function. Player data, configs, catalogue and friends
// fall back to a default record, and happiness to a fresh one. The ad reward, checklist and shop
// refresh report "Fail", because made-up data would mislead the player. Unlocking and purchasing
// answer false. Empty and null may still differ in the log: an empty config reply logs an error
// line, but null does not.
std::vector<ReplyCase> ReplyCases() {
    // Functions that answer a bare boolean are strict: 1, "true" in quotes, TRUE and "true false"
    // all raise, since a guess could show a reward that was not granted. A broken record either
    // raises, as for player data, happiness and the checklist, or is replaced by a default or a
    // failure. The last six rows send unreadable text to calls that ignore the body, so a 200 is
    // enough for them.
    return {
        {"get-user-init-data-v10", "", "Success " + DefaultInitData},
        {"get-user-init-data-v10", "null", "Success " + DefaultInitData},
        {"get-user-init-data-v10", "{", "Raises", "An error occurred trying to parse InitData", true},
        {"get-user-init-data-v10", R"({"UserName":"Ana","IsOnboardingComplete":true,"Unknown":[1]})",
         R"(Success {"UserName":"Ana","IsOnboardingComplete":true,"NpcData":null,"NpcDataNew":null,)"
         R"("InventoryData":null,"DailyRewards":null,"CurrencyData":null,"DecorationData":null,"AdsData":null,)"
         R"("ShopRefreshData":null,"Choices":null,"TutorialStatusData":null})"},

        {"get-remote-configs-v3", "", "Success " + DefaultConfig, "Failed to get Remote Config Data!"},
        {"get-remote-configs-v3", "null", "Success " + DefaultConfig},
        {"get-remote-configs-v3", "{\"CaringConfig\":", "Success " + DefaultConfig,
         "An error occurred trying to parse Remote Config Data, returning default", true},
        {"get-remote-configs-v3", R"({"CaringConfig":null,"Other":1})", "Success " + DefaultConfig},

        {"get-shop-catalogue", "", R"(Success {"Items":[]})"},
        {"get-shop-catalogue", "null", R"(Success {"Items":[]})"},
        {"get-shop-catalogue", R"({"Items":{}})", R"(Success {"Items":[]})", "", true},
        {"get-shop-catalogue",
         R"({"Items":[{"ProductId":"p","ShopProductType":4,"ItemId":"i","Amount":1,"Price":3,"CurrencyType":1}]})",
         R"(Success {"Items":[{"ProductId":"p","ShopProductType":4,"ItemId":"i","Amount":1,"Price":3,)"
         R"("CurrencyType":1}]})"},

        {"get-social-data", "", R"(Success {"Friends":{}})", "Failed to fetch Social Data!"},
        {"get-social-data", "null", R"(Success {"Friends":{}})"},
        {"get-social-data", "[]", R"(Success {"Friends":{}})",
         "An error occurred trying to parse Social Data, returning default", true},
        {"get-social-data", R"({"Friends":{"u-2":{"UserName":"Bo","Accepted":true}}})",
         R"(Success {"Friends":{"u-2":{"UserName":"Bo","Accepted":true}}})"},

        {"ad-rewards-v2", "", "Fail"},
        {"ad-rewards-v2", "null", "Fail"},
        {"ad-rewards-v2", "{\"Amount\":\"x\"}", "Fail", "", true},
        {"ad-rewards-v2",
         R"({"RewardType":"Coins","Amount":5,"NextClaimDateTimeUtc":"2024-03-10T09:30:00Z"})",
         R"(Success {"RewardType":"Coins","Amount":5,"NextClaimDateTimeUtc":"2024-03-10T09:30:00Z"})"},

        {"daily-rewards-v2", "true", "Success true"},
        {"daily-rewards-v2", "false", "Success false"},
        {"daily-rewards-v2", "", "Raises"},
        {"daily-rewards-v2", "null", "Raises"},
        {"daily-rewards-v2", "\"true\"", "Raises"},
        {"daily-rewards-v2", "1", "Raises"},
        {"daily-rewards-v2", "true false", "Raises"},
        {"set-level-rewards-v4", "true", "Success true"},
        {"set-level-rewards-v4", "", "Raises"},
        {"cure-action-v3", "false", "Success false"},
        {"cure-action-v3", "{}", "Raises"},
        {"send-gift", "true", "Success true"},
        {"send-gift", "", "Raises"},
        {"set-social-data", "true", "Success true"},
        {"set-social-data", "TRUE", "Raises"},

        {"set-npc-happiness-v3", "", "Success " + NewHappiness},
        {"set-npc-happiness-v3", "null", "Success " + NewHappiness},
        {"set-npc-happiness-v3", "{\"HappinessLevel\":", "Raises", "", true},
        {"set-npc-happiness-v3", R"({"HappinessLevel":71,"LastDecrementedUTC":"2024-03-10T08:00:00Z"})",
         R"(Success {"LastDecrementedUTC":"2024-03-10T08:00:00Z","LastCompletedChecklistUTC":)"
         R"("0001-01-01T00:00:00","HappinessLevel":71})"},

        {"npc-checklist-action-v5", "", "Fail", "The care action reply held no checklist"},
        {"npc-checklist-action-v5", "null", "Fail", "The care action reply held no checklist"},
        {"npc-checklist-action-v5", "{\"Hunger\":", "Raises", "", true},
        {"npc-checklist-action-v5", R"({"CycleStartTime":"2024-03-10T09:00:00Z","Hunger":2,"Pet":1})",
         R"(Success {"CycleStartTime":"2024-03-10T09:00:00Z","Hunger":2,"Exercise":0,"Clean":0,"Pet":1})"},

        {"unlock-npc", R"({"UnlockSuccessful":true})", "Success true"},
        {"unlock-npc", "", "Success false"},
        {"unlock-npc", "null", "Success false"},
        {"unlock-npc", "{}", "Success false"},
        {"unlock-npc", "{\"UnlockSuccessful\":1}", "Success false", "", true},
        {"shop-purchasing-v1", R"({"PurchaseSuccessful":true})", "Success true"},
        {"shop-purchasing-v1", "", "Success false"},
        {"shop-purchasing-v1", "null", "Success false"},
        {"shop-purchasing-v1", "<html>", "Success false", "", true},

        {"update-shop-catalogue-v2", "", "Fail"},
        {"update-shop-catalogue-v2", "null", "Fail"},
        {"update-shop-catalogue-v2", "{", "Fail", "Failed to parse response: ShopRefreshData: "},
        {"update-shop-catalogue-v2",
         R"({"ShopRefreshTime":{"Cosmetics":{"NextRefreshDateTimeUtc":"2024-03-10T21:00:00Z",)"
         R"("CurrentCatalogue":["hat-1","top-2"]}}})",
         R"(Success {"ShopRefreshTime":{"Cosmetics":{"NextRefreshDateTimeUtc":"2024-03-10T21:00:00Z",)"
         R"("CurrentCatalogue":["hat-1","top-2"]}}})"},

        {"set-npc-data", "{", "Success"},
        {"set-decoration-v1", "not json", "Success"},
        {"set-user-name", "{", "Success"},
        {"user-onboarding-survey", "{", "Success"},
        {"user-chat-message-v2", "{", "Done"},
        {"set-tutorial-status", "{", "Done"},
    };
}

class EndpointRepliesTest : public ::testing::Test {
protected:
    // Signed in once for the whole table, so each request has a token and the reply is the only
    // thing that varies.
    EndpointRepliesTest() { endpoints.Auth.SignIn("user-1", "id-token-1"); }

    // The endpoints are declared after the HTTP client they are given, so they are destroyed
    // before it.
    FrameLoop loop;
    FakeHttpClient http;
    BackendEndpoints endpoints{http, "https://backend.test"};
};

} // namespace

TEST_F(EndpointRepliesTest, EachFunctionTurnsItsReplyIntoItsResult) {
    for (const auto& row : ReplyCases()) {
        // Names the row in a failure message, since all of them share the same assertions.
        SCOPED_TRACE(row.Path + " answering `" + row.Reply + "`");
        // A new capture for each row starts the counts at zero; lines from an earlier row would
        // otherwise add up.
        ScopedLogCapture log;
        // Queued before the call starts, because the request may be sent as soon as the call is
        // made.
        http.Enqueue(FakeHttpReply::Status(200, row.Reply));
        // at() throws for a path that has no invoker, so a misspelt row cannot be skipped
        // unnoticed.
        Task<std::string> task = Invokers().at(row.Path)(endpoints);
        testsupport::StepUntilDone(loop, task);

        if (row.Expected == "Raises") {
            // ASSERT guards the next line, which needs an exception to rethrow. It ends the whole
            // test, so rows after a failing one are not run.
            ASSERT_TRUE(task.IsFaulted());
            EXPECT_THROW(std::rethrow_exception(task.Exception()), engine::json::JsonError);
        } else {
            ASSERT_TRUE(task.IsCompletedSuccessfully()) << DescribeException(task.Exception());
            // An exact match of the whole text, so an extra or missing field fails as surely as a
            // wrong value.
            EXPECT_EQ(task.Result(), row.Expected);
        }
        if (row.ErrorLine.empty()) {
            // A row without an error line demands silence. It does not mean that the log is left
            // unchecked.
            EXPECT_EQ(log->Count(LogLevel::Error), 0u);
        } else {
            // Exactly one line is allowed, so a problem reported twice, once by the endpoint and
            // again by a caller, would fail.
            EXPECT_EQ(log->Count(LogLevel::Error), 1u);
            EXPECT_TRUE(log->Contains(LogLevel::Error, row.ErrorLine));
        }
        // Checked for rows that raise as well: broken happiness data is logged and also passed on,
        // while a bad boolean is passed on without an entry.
        EXPECT_EQ(log->Count(LogLevel::Exception), row.ExceptionLogged ? 1u : 0u);
    }
}
