/*
 * Sends the game's endpoint calls through the real HTTP client to a fake backend on the loopback
 * and checks both ends: what the game decodes and what the server received or stored. The fixture
 * starts the server, builds the endpoints on its address, signs a player in and creates the
 * remote-config and player-data providers. Tests seed the server or post through the endpoints,
 * then usually call the provider's Initialize to fetch a snapshot. Tasks finish only while the
 * frame loop is driven, so calls go through Await or, when they should fail, AwaitFailure.
 */
#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpTransportException.h"
#include "game/Endpoints/EndpointRequestException.h"
#include "game/RemoteConfigs/RemoteConfigsProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/BackendTokens.h"
#include "tests/game/support/ChatRecords.h"
#include "tests/game/support/PlayerDataSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

constexpr const char* Player = "player-1";

// The game's backend client (libcurl) against the loopback fake of the backend.
class BackendRoundTripTest : public ::testing::Test {
protected:
    // The order matters. The server starts before its address is read, the endpoints exist before
    // the sign-in that uses them, and the providers come last because they are built from the
    // endpoints.
    BackendRoundTripTest() {
        using namespace std::chrono;
        server.Start();
        // The clock is fixed at 09:00 on 10 March 2024, so cooldowns and daily limits give the
        // same answer on each run.
        server.SetNow(sys_days(year(2024) / March / 10) + hours(9));
        endpoints = std::make_unique<testsupport::BackendEndpoints>(http, server.BaseUrl());
        SignIn(Player);
        remoteConfigs = std::make_unique<game::RemoteConfigsProvider>(endpoints->GetRemoteConfigs);
        provider = std::make_unique<game::InitDataProvider>(endpoints->Auth, endpoints->GetUserInitData,
                                                            *remoteConfigs);
    }

    void SignIn(const std::string& userId) {
        endpoints->Auth.SignIn(userId, testsupport::UnsignedIdTokenFor(userId));
    }

    // Drives the loop until the task ends and then takes its result. Use AwaitFailure when the
    // call is expected to fail.
    template <class T> T Await(Task<T> task) {
        testsupport::WaitUntilDone(loop, task);
        return task.Result();
    }

    // The task's exception once it has ended (fails the test when it succeeded).
    template <class T> std::exception_ptr AwaitFailure(Task<T> task) {
        testsupport::WaitUntilDone(loop, task);
        EXPECT_TRUE(task.IsFaulted());
        return task.IsFaulted() ? task.Exception()
                                : std::make_exception_ptr(std::logic_error("the call did not fail"));
    }

    // The snapshot is written out and parsed again so that it can be compared with seeded JSON. An
    // ordered_json comparison also takes key order into account, so sections must be written in
    // the seeded order. Call it after a fetch, since it dereferences the snapshot.
    nlohmann::ordered_json Fetched() const {
        return nlohmann::ordered_json::parse(engine::json::Write(*provider->InitData()));
    }

    // Members are destroyed from the bottom up: the providers go before the endpoints they use,
    // and the endpoints before the HTTP client, server and loop.
    FrameLoop loop;
    fixtures::FakeBackendServer server;
    net::CurlHttpClient http;
    std::unique_ptr<testsupport::BackendEndpoints> endpoints;
    std::unique_ptr<game::RemoteConfigsProvider> remoteConfigs;
    std::unique_ptr<game::InitDataProvider> provider;
};

} // namespace

TEST_F(BackendRoundTripTest, AReturningPlayersDataArrivesWithEverySection) {
    const auto seeded = nlohmann::ordered_json::parse(testsupport::ReturningPlayerJson);
    server.SeedInitData(Player, seeded);
    int events = 0;
    // Subscribed before the fetch, so that the single event it raises is counted.
    provider->InitDataFetchedEvent().Subscribe(
        [&](game::InitDataProvider*, const game::InitDataFetchedArgs&) { ++events; });

    Await(provider->Initialize());

    EXPECT_EQ(events, 1);
    EXPECT_EQ(Fetched(), seeded);
    // The test never asks for the configs itself: initialising the player data must have loaded
    // them as well.
    EXPECT_EQ(remoteConfigs->GetMaxHunger(), 3);
    EXPECT_EQ(remoteConfigs->ConfigData().CaringConfig.SicknessTriggerPeriod, 2);
}

TEST_F(BackendRoundTripTest, ANewPlayerGetsASnapshotWithoutSections) {
    Await(provider->Initialize());
    ASSERT_NE(provider->InitData(), nullptr);
    // An unknown player still gets a snapshot object, equal in its JSON to a default-made
    // InitData, so callers see missing sections rather than a null snapshot.
    EXPECT_EQ(engine::json::Write(*provider->InitData()), engine::json::Write(game::InitData()));
}

TEST_F(BackendRoundTripTest, StatePostedByTheGameComesBackInTheNextFetch) {
    game::NpcDataCollectionOld records;
    records.Collection["npc_wisp"].ExperiencePoints = 11;
    records.Collection["npc_wisp"].CustomizationOptions =
        game::NpcCustomizationOptions{{game::CustomizationType::Hat, "hat_crown"}};
    records.SelectedNpcId = "npc_wisp";
    game::TutorialStatusData tutorials;
    tutorials.TutorialLastCompletedSteps["caring"] = 3;
    engine::json::OrderedMap<std::string, std::string> answers;
    answers["Personal"] = "Likes tea";
    answers["AgeRange"] = "25-34";
    game::DecorationLocationData chair;
    chair.DecorationObjectId = "chair_armchair";

    // Each post is awaited before the next one starts, so all of them have reached the server when
    // the fetch below runs.
    EXPECT_TRUE(Await(endpoints->SetNpcData.SetNpcData(records)).IsSuccessful);
    EXPECT_TRUE(Await(endpoints->SetUserName.SetUserName("Ana Maria")).IsSuccessful);
    EXPECT_TRUE(Await(endpoints->UserOnboardingSurvey.SetSurveyResult(answers)).IsSuccessful);
    // This call and the chat call below carry no result to check; their effect is checked in the
    // fetched data and in the server's log.
    Await(endpoints->SetTutorialDataStatus.SetTutorialDataStatus(tutorials));
    EXPECT_TRUE(Await(endpoints->SetDecoration.SetDecorationData("chair", chair)).IsSuccessful);

    Await(endpoints->UserChatDataStore.SendChatData("npc_wisp", testsupport::SampleChatRequest(),
                                                    testsupport::SampleChatResponse()));

    Await(provider->Initialize());
    const game::InitData& data = *provider->InitData();
    EXPECT_EQ(*data.NpcData, records);
    EXPECT_EQ(data.UserName, "Ana Maria");
    // The game never sends this flag. The backend sets it as a consequence of the posts, and a new
    // player's data has it false.
    EXPECT_TRUE(data.IsOnboardingComplete);
    EXPECT_EQ(data.Choices->Personal, "Likes tea");
    // Only Personal and AgeRange were answered, so this choice comes back as an empty string.
    EXPECT_EQ(data.Choices->UserMotive, "");
    EXPECT_EQ(*data.TutorialStatusData, tutorials);
    EXPECT_EQ(data.DecorationData->Decorations.at("chair"), chair);

    // The chat exchange is checked in the server's own log rather than in the fetched snapshot.
    auto chatLog = server.ChatLog(Player);
    ASSERT_EQ(chatLog.size(), 1u);
    EXPECT_EQ(chatLog[0]["Response"]["message"]["content"], "Hello");
    EXPECT_EQ(chatLog[0]["NpcId"], "npc_wisp");

    // The content type depends on how the body is sent: JSON for records, text/plain for the user
    // name and none for the survey. at(0) throws if the function was never called.
    const auto npcData = server.Requests("set-npc-data").at(0);
    EXPECT_EQ(npcData.Header("Content-Type"), "application/json");
    EXPECT_EQ(server.Requests("set-user-name").at(0).Header("Content-Type"), "text/plain");
    EXPECT_EQ(server.Requests("user-onboarding-survey").at(0).Header("Content-Type"), "")
        << "a raw body goes without a content type";
}

TEST_F(BackendRoundTripTest, APurchaseChargesTheBalanceAndGrantsTheItem) {
    // Coins are plentiful and Diamonds are zero, so a product priced in Diamonds has to be refused
    // whatever the coin balance.
    server.SeedSection(Player, "CurrencyData", {{"Coins", 1000}, {"Diamonds", 0}});
    auto catalogue = Await(endpoints->GetShopCatalogue.GetShopCatalogue());
    ASSERT_TRUE(catalogue.IsSuccessful);
    ASSERT_FALSE(catalogue.Result->Items.empty());

    EXPECT_TRUE(Await(endpoints->ShopPurchase.TryPurchase("shop_hat_beanie")).Result);
    // A refusal is an ordinary reply whose result is false, not an exception, so Await can be used
    // for it.
    EXPECT_FALSE(Await(endpoints->ShopPurchase.TryPurchase("shop_hat_beanie")).Result) << "already owned";
    EXPECT_FALSE(Await(endpoints->ShopPurchase.TryPurchase("shop_hat_crown")).Result) << "no diamonds";
    EXPECT_FALSE(Await(endpoints->NpcUnlock.TryUnlock("shop_npc_wisp", "npc_wisp")).Result) << "no diamonds";
    EXPECT_TRUE(Await(endpoints->NpcUnlock.TryUnlock("shop_npc_bramble", "npc_bramble")).Result);

    Await(provider->Initialize());
    // 1000 - 120 - 500 leaves 380: the two accepted calls are charged and the three refused ones
    // cost nothing.
    EXPECT_EQ(provider->InitData()->CurrencyData->Coins, 1000 - 120 - 500);
    // The count stays at 1, so the repeated purchase did not grant a second hat.
    EXPECT_EQ(provider->InitData()->InventoryData->ItemCounts.at("hat_beanie"), 1);
}

TEST_F(BackendRoundTripTest, ACareActionAnswersWithTheChecklistAndHappiness) {
    auto checklist = Await(endpoints->NpcChecklistAction.TryChecklistAction(
        "npc_wisp", game::NpcChecklistAction::Pet, std::nullopt));
    ASSERT_TRUE(checklist.IsSuccessful);
    // Nothing was seeded for this companion, so its needs start at the maximum of 3. Petting takes
    // Pet from 3 to 2 and leaves Hunger at 3.
    EXPECT_EQ(checklist.Result->Pet, 2) << "one step below the configured maximum of 3";
    EXPECT_EQ(checklist.Result->Hunger, 3);
    // A set start time shows that this first action opened a checklist cycle.
    EXPECT_FALSE(checklist.Result->CycleStartTime.IsMinValue());

    auto happiness = Await(endpoints->SetNpcHappiness.UpdateHappinessLevel("npc_wisp"));
    ASSERT_TRUE(happiness.IsSuccessful);
    EXPECT_EQ(happiness.Result->HappinessLevel, 55);

    EXPECT_FALSE(Await(endpoints->NpcCureAction.Cure("npc_wisp")).Result) << "a healthy companion";
    EXPECT_EQ(server.Requests("cure-action-v3").at(0).Header("Content-Type"), "text/plain");
    // The exact text is compared: the action travels by its name, and a missing extra value is
    // sent as an explicit null rather than left out.
    EXPECT_EQ(server.Requests("npc-checklist-action-v5").at(0).Body,
              R"({"NpcId":"npc_wisp","RequestType":"Pet","ExtraInfo":null})");
}

TEST_F(BackendRoundTripTest, RewardsRotationAndFriendsAnswerAsTheBackendDecides) {
    // The clock does not move between the two claims, so the second falls on the same day and is
    // refused.
    EXPECT_TRUE(Await(endpoints->SetDailyRewards.SetDailyReward()).Result);
    EXPECT_FALSE(Await(endpoints->SetDailyRewards.SetDailyReward()).Result) << "day 2 is not open yet";
    // Nothing is seeded that would allow these three: no earned level, no owned gift and no user
    // called "nobody". Each must answer false without raising.
    EXPECT_FALSE(Await(endpoints->SetNpcLevelRewards.SetLevelRewards("npc_wisp")).Result);
    EXPECT_FALSE(Await(endpoints->Gifting.SendGift("gift_flower")).Result);
    EXPECT_FALSE(Await(endpoints->SetSocialData.SendFriendRequest("nobody")).Result);

    auto ad = Await(endpoints->AdReward.TryGetReward());
    ASSERT_TRUE(ad.IsSuccessful);
    EXPECT_EQ(ad.Result->RewardType, "Diamonds");
    EXPECT_EQ(ad.Result->Amount, 1);
    // The fixed clock says 09:00 and the cooldown is 30 minutes, which gives 09:30 UTC.
    EXPECT_EQ(ad.Result->NextClaimDateTimeUtc,
              engine::DateTime(2024, 3, 10, 9, 30, 0, 0, engine::DateTimeKind::Utc));
    // Still 09:00 on the server, so the claim is too early. The null reply becomes a failed
    // result, not an exception.
    EXPECT_FALSE(Await(endpoints->AdReward.TryGetReward()).IsSuccessful) << "cooling down: null";

    auto rotation = Await(endpoints->UpdateShopCatalogue.UpdateShopCatalogue("Cosmetics"));
    ASSERT_TRUE(rotation.IsSuccessful);
    EXPECT_EQ(rotation.Result->ShopRefreshTime.at("Cosmetics").CurrentCatalogue.size(), 3u);

    auto friends = Await(endpoints->GetSocialData.GetFriends());
    ASSERT_TRUE(friends.IsSuccessful);
    EXPECT_TRUE(friends.Result->Friends.empty());
}

TEST_F(BackendRoundTripTest, AnUnparsablePlayerDataReplyFailsTheStartUpAndKeepsTheSnapshot) {
    server.SeedSection(Player, "UserName", "Ana");
    Await(provider->Initialize());
    // A good fetch comes first so that there is a snapshot to lose. It is compared by pointer
    // below, so replacing it with an equal copy would fail too.
    const auto previous = provider->InitData();

    server.ReplyUnparsable("get-user-init-data-v10");
    // The capture starts after the good fetch, so the error found below belongs to the unparsable
    // one.
    ScopedLogCapture log;
    std::exception_ptr failure = AwaitFailure(provider->Initialize());
    EXPECT_THROW(std::rethrow_exception(failure), engine::json::JsonError);
    EXPECT_EQ(provider->InitData(), previous);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "An error occurred trying to parse InitData"));
}

TEST_F(BackendRoundTripTest, AnEmptyChecklistReplyIsAFailedResult) {
    server.ReplyEmpty("npc-checklist-action-v5");
    auto result = Await(endpoints->NpcChecklistAction.TryChecklistAction(
        "npc_wisp", game::NpcChecklistAction::Feed, "food_apple"));
    EXPECT_FALSE(result.IsSuccessful);
    // No default checklist may be made up for an empty reply, because the caller could show it as
    // the companion's real state.
    EXPECT_FALSE(result.Result.has_value());
}

TEST_F(BackendRoundTripTest, ErrorStatusesAndTransportFailuresRaise) {
    server.FailFunction("cure-action-v3", 500);
    // If the call succeeded, AwaitFailure would hand back a logic_error, which this catch does not
    // match, so the test cannot pass by skipping the checks inside.
    try {
        std::rethrow_exception(AwaitFailure(endpoints->NpcCureAction.Cure("npc_wisp")));
    } catch (const game::EndpointRequestException& error) {
        EXPECT_EQ(error.StatusCode(), 500);
        EXPECT_EQ(error.ErrorText(), "HTTP 500 Internal Server Error");
    }

    // The sign-out is not awaited, so the test relies on the token being gone by the time the next
    // request is built.
    endpoints->Auth.SignOut().Forget();
    try {
        std::rethrow_exception(AwaitFailure(endpoints->GetSocialData.GetFriends()));
    } catch (const game::EndpointRequestException& error) {
        EXPECT_EQ(error.StatusCode(), 401) << "signed out: the bare bearer prefix is refused";
    }

    // The server is stopped before signing in again. With a token present, the failure must come
    // from the connection and not from a 401.
    server.Stop();
    SignIn(Player);
    EXPECT_THROW(std::rethrow_exception(AwaitFailure(provider->Initialize())), net::HttpTransportException);
}
