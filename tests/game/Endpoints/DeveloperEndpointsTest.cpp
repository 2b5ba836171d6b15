/*
 * Tests the calls meant for developers: filling the inventory, checking a token and setting a
 * currency. The first two run over a scripted HTTP client, which shows exactly what is sent and
 * that an address outside the backend's own host is refused before anything leaves. The currency
 * call runs over the real HTTP client against a loopback backend that holds a password, and its
 * effect is read from the server's own data. Scripted replies must be queued before a call, and
 * the fixtures' helpers drive the loop until the task ends.
 */
#include "engine/json/JsonError.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/scene/Scene.h"
#include "game/Endpoints/DeveloperEndpoints/DebugAuthCheckEndpoint.h"
#include "game/Endpoints/DeveloperEndpoints/DevSetInventoryDataEndpoint.h"
#include "game/Endpoints/EndpointRequestException.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/BackendTokens.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::net;

namespace {

constexpr const char* Backend = "https://backend.test";

// Builds a template with just an id and a type, leaving the other fields at their defaults. It is
// returned as a pointer to const, the form in which the templates are shared.
std::shared_ptr<const game::ItemTemplate> Template(std::string id, game::ItemType type) {
    auto item = std::make_shared<game::ItemTemplate>();
    item->ItemId = std::move(id);
    item->ItemType = type;
    return item;
}

// The two development-server calls over a scripted HTTP client, with two item templates in the inventory.
class DevServerEndpointsTest : public testsupport::PlayerDataFetchTest {
protected:
    DevServerEndpointsTest() {
        // The templates are set before the inventory starts. OnInjected is called by hand because
        // no container builds the inventory here, and it comes before Initialize.
        templates.SetItemTemplates(
            {Template("rose", game::ItemType::Gift), Template("apple", game::ItemType::Food)});
        inventory.OnInjected();
        EXPECT_TRUE(inventory.Initialize().IsCompletedSuccessfully());
    }

    // Uses the fixture's sender, so the request carries the signed-in player's token. AuthCheck
    // below gets the bare HTTP client instead, because its token is passed in with each call.
    game::DevSetInventoryDataEndpoint Filler(std::string address) {
        return game::DevSetInventoryDataEndpoint(Endpoints.Sender, inventory, std::move(address));
    }
    game::DebugAuthCheckEndpoint AuthCheck(std::string address) {
        return game::DebugAuthCheckEndpoint(Http, Backend, std::move(address));
    }

    // Returns the finished task rather than its result, so that a test can look at a failure as
    // well as a success.
    template <class T> Task<T> Run(Task<T> task) {
        testsupport::StepUntilDone(Loop, task);
        return task;
    }

    // The text of the std::invalid_argument the task failed with ("" when it failed otherwise or not at all).
    static std::string Refusal(const Task<void>& task) {
        // An empty answer cannot satisfy the searches in the host test, because a non-empty
        // fragment is never found in "". A wrong exception type or an unexpected success therefore
        // fails there.
        if (!task.IsFaulted()) {
            return "";
        }
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::invalid_argument& error) {
            return error.what();
        } catch (...) {
            return "";
        }
    }

    // Declaration order is construction order: the scene needs the loop, the templates component
    // lives on an object of the scene, and the inventory takes that component. The templates
    // member is a reference, so it must not be used after the scene is gone.
    scene::Scene scene{Loop};
    game::ItemTemplateScriptableObjectProvider& templates =
        scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    game::InventoryProvider inventory{templates, Provider};
};

} // namespace

TEST_F(DevServerEndpointsTest, TheTokenGoesOnlyToTheBackendsOwnHost) {
    struct Row {
        std::string Address;
        std::string Refusal; // a fragment of the error, or "" when the call is sent
    };
    // An address passes when scheme, host and port match the backend. In the second row the letter
    // case is ignored, 443 is the default https port, and the path and query do not count. Port
    // 8443, plain http and a longer host that merely begins with the backend's name are different
    // places. Text before an @ is user information, so the real host is what follows it; such
    // addresses are refused outright, as are a backslash, a percent-encoded host, another scheme
    // and no scheme.
    const std::vector<Row> rows = {
        {"https://backend.test", ""},
        {"HTTPS://Backend.TEST:443/dev/fill?x=1", ""},
        {"", "is not set"},
        {"https://dev.example", "leads to https://dev.example, not to the backend host https://backend.test"},
        {"https://backend.test:8443", "leads to https://backend.test:8443"},
        {"http://backend.test", "leads to http://backend.test"},
        {"https://backend.test.evil.example", "leads to https://backend.test.evil.example"},
        {"https://backend.test@evil.example", "is not a plain http or https address"},
        {"https://evil.example\\@backend.test", "is not a plain http or https address"},
        {"https://backend%2etest", "is not a plain http or https address"},
        {"ftp://backend.test", "is not a plain http or https address"},
        {"backend.test", "is not a plain http or https address"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Address);
        // The fake client keeps its requests across rows, so each row is measured against the
        // count at its start.
        const std::size_t sent = Http.Requests().size();
        // One reply for the filler and one for the auth check. Refused rows queue nothing, so a
        // request that slipped out would also be recorded as unexpected.
        if (row.Refusal.empty()) {
            Http.Enqueue(FakeHttpReply::Status(200, ""));
            Http.Enqueue(FakeHttpReply::Status(200, ""));
        }
        Task<void> fill = Run(Filler(row.Address).SetMaxInventory());
        Task<void> check = Run(AuthCheck(row.Address).CheckAuthValidity("given-token"));
        if (row.Refusal.empty()) {
            EXPECT_TRUE(fill.IsCompletedSuccessfully());
            EXPECT_TRUE(check.IsCompletedSuccessfully());
            EXPECT_EQ(Http.Requests().size(), sent + 2);
        } else {
            // The message must give the reason and also name the setting to correct, which differs
            // between the two calls: the primary address for the filler and the secondary one for
            // the auth check.
            EXPECT_NE(Refusal(fill).find(row.Refusal), std::string::npos) << Refusal(fill);
            EXPECT_NE(Refusal(fill).find("DevServerPrimaryUrl"), std::string::npos) << Refusal(fill);
            EXPECT_NE(Refusal(check).find(row.Refusal), std::string::npos) << Refusal(check);
            EXPECT_NE(Refusal(check).find("DevServerSecondaryUrl"), std::string::npos) << Refusal(check);
            EXPECT_EQ(Http.Requests().size(), sent) << "nothing is sent to another host";
        }
    }
    EXPECT_TRUE(Http.UnexpectedRequests().empty());
}

TEST_F(DevServerEndpointsTest, TheFillerPosts99OfEveryTemplateAndSetsTheCountsItIsAnswered) {
    // Starts from known counts, apple 1 and rose 2, so that each later value can be traced to the
    // reply.
    Fetch(R"({"InventoryData":{"ItemCounts":{"apple":1,"rose":2}}})");
    Http.Enqueue(FakeHttpReply::Status(200, R"({"rose":99,"apple":7,"unknown":3})"));
    Task<void> task = Run(Filler("https://backend.test/").SetMaxInventory());
    ASSERT_TRUE(task.IsCompletedSuccessfully());

    const HttpRequest& request = Http.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Url, "https://backend.test/");
    // The token of the signed-in player, and no other header. The content type is absent even
    // though the body is JSON.
    EXPECT_EQ(request.Headers, (std::vector<HttpHeader>{{"Authorization", "Bearer token-1"}}));
    EXPECT_EQ(request.ContentType, std::nullopt);
    // The templates were added as rose, then apple, but the body lists apple first. It holds 99
    // for each template whatever the current count.
    EXPECT_EQ(request.Body, R"({"apple":99,"rose":99})");
    EXPECT_EQ(inventory.GetItemCountById("rose"), 99);
    // The reply decides, not the request: 99 apples were asked for, but the server answered 7. An
    // id without a template is stored as well.
    EXPECT_EQ(inventory.GetItemCountById("apple"), 7);
    EXPECT_EQ(inventory.GetItemCountById("unknown"), 3);
}

TEST_F(DevServerEndpointsTest, AnEmptyReplyChangesNothingAndAnUnreadableOneRaisesBeforeAnyChange) {
    Fetch(R"({"InventoryData":{"ItemCounts":{"apple":1}}})");
    Http.Enqueue(FakeHttpReply::Status(200, ""));
    EXPECT_TRUE(Run(Filler(Backend).SetMaxInventory()).IsCompletedSuccessfully());
    // An empty body counts as success and leaves the fetched count alone, rather than clearing the
    // inventory.
    EXPECT_EQ(inventory.GetItemCountById("apple"), 1);

    // The apple entry is valid and comes first, yet its count must stay 1. The whole reply has to
    // be parsed before any count is applied, or a bad entry would leave half an update behind.
    Http.Enqueue(FakeHttpReply::Status(200, R"({"apple":5,"rose":"many"})"));
    Task<void> task = Run(Filler(Backend).SetMaxInventory());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(task.Exception()), engine::json::JsonError);
    EXPECT_EQ(inventory.GetItemCountById("apple"), 1);
}

TEST_F(DevServerEndpointsTest, TheAuthCheckSendsTheGivenTokenAndRaisesOnAnErrorStatus) {
    game::DebugAuthCheckEndpoint check = AuthCheck("https://backend.test");
    // The endpoint adds its own fixed path to the configured address.
    EXPECT_EQ(check.GetEndpointLink(), "https://backend.test/clientAuth/isAuthorized");

    // The status alone decides here, so any text with a 200 is accepted.
    Http.Enqueue(FakeHttpReply::Status(200, "ignored"));
    ASSERT_TRUE(Run(check.CheckAuthValidity("given-token")).IsCompletedSuccessfully());
    const HttpRequest& request = Http.LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Url, "https://backend.test/clientAuth/isAuthorized");
    EXPECT_EQ(request.Headers, (std::vector<HttpHeader>{{"Authorization", "Bearer given-token"}}))
        << "the given token, not the signed-in player's";
    EXPECT_EQ(request.Body, std::nullopt);

    Http.Enqueue(FakeHttpReply::Status(401, "no"));
    Task<void> refused = Run(check.CheckAuthValidity("bad"));
    ASSERT_TRUE(refused.IsFaulted());
    try {
        std::rethrow_exception(refused.Exception());
    } catch (const game::EndpointRequestException& error) {
        // The error carries the status and the full address, so a log line can tell which server
        // refused the token.
        EXPECT_EQ(error.StatusCode(), 401);
        EXPECT_EQ(error.EndpointLink(), "https://backend.test/clientAuth/isAuthorized");
    } catch (...) {
        ADD_FAILURE() << "expected an EndpointRequestException";
    }
}

namespace {

constexpr const char* Player = "player-1";

// The game's client (libcurl) against the loopback backend started with a developer password.
class DevSetCurrencyRoundTripTest : public ::testing::Test {
protected:
    // The default argument lets TEST_F construct the fixture without arguments. The server has to
    // run before its address is read, and the balance starts at 10 Coins and 2 Diamonds.
    explicit DevSetCurrencyRoundTripTest(std::string password = "open-sesame") : server(Options(password)) {
        server.Start();
        endpoints = std::make_unique<testsupport::BackendEndpoints>(http, server.BaseUrl());
        endpoints->Auth.SignIn(Player, testsupport::UnsignedIdTokenFor(Player));
        server.SeedSection(Player, "CurrencyData", nlohmann::ordered_json{{"Coins", 10}, {"Diamonds", 2}});
    }

    // Static because it is called while the server member is still being initialised, before the
    // fixture is complete.
    static fixtures::FakeBackendOptions Options(std::string password) {
        fixtures::FakeBackendOptions options;
        options.DevPassword = std::move(password);
        return options;
    }

    // This goes over a real connection, so it waits for the task to end instead of stepping
    // through scripted replies.
    game::EndpointResult<bool> SetCurrency(game::CurrencyType type, int amount, std::string password) {
        Task<game::EndpointResult<bool>> task =
            endpoints->DevSetCurrency.SetCurrency(type, amount, std::move(password));
        testsupport::WaitUntilDone(loop, task);
        return task.Result();
    }

    // Reads the server's stored data directly, so a wrong balance cannot be hidden by the client's
    // own state.
    nlohmann::ordered_json Balance() const { return server.InitData(Player)["CurrencyData"]; }

    FrameLoop loop;
    fixtures::FakeBackendServer server;
    CurlHttpClient http;
    std::unique_ptr<testsupport::BackendEndpoints> endpoints;
};

class DevSetCurrencyWithoutPasswordTest : public DevSetCurrencyRoundTripTest {
protected:
    // Exists to start the server with an empty password, since TEST_F cannot pass arguments to a
    // fixture.
    DevSetCurrencyWithoutPasswordTest() : DevSetCurrencyRoundTripTest("") {}
};

} // namespace

TEST_F(DevSetCurrencyRoundTripTest, TheRightPasswordAddsToTheBalanceAndAWrongOneIsASuccessfulFalse) {
    const game::EndpointResult<bool> accepted = SetCurrency(game::CurrencyType::Diamonds, 500, "open-sesame");
    EXPECT_TRUE(accepted.IsSuccessful);
    EXPECT_EQ(accepted.Result, true);
    // The amount is added, not set: 2 + 500 = 502 Diamonds, while Coins stay at 10.
    EXPECT_EQ(Balance(), nlohmann::ordered_json::parse(R"({"Coins":10,"Diamonds":502})"));

    // Covers a different word, an empty one and the right one in capitals, so the comparison must
    // respect letter case.
    for (const std::string password : {"wrong", "", "OPEN-SESAME"}) {
        SCOPED_TRACE(password);
        const game::EndpointResult<bool> refused = SetCurrency(game::CurrencyType::Coins, 5, password);
        EXPECT_TRUE(refused.IsSuccessful) << "a wrong password is not an exchange failure";
        EXPECT_EQ(refused.Result, false);
    }
    // Had one of the three attempts been accepted, Coins would read 15 or more.
    EXPECT_EQ(Balance(), nlohmann::ordered_json::parse(R"({"Coins":10,"Diamonds":502})"));
}

TEST_F(DevSetCurrencyWithoutPasswordTest, ABackendStartedWithoutAPasswordRefusesEveryRequest) {
    // The empty password equals the configured one, yet it must be refused: an unset password
    // means that the function is closed, not open to whoever sends nothing.
    for (const std::string password : {"", "open-sesame"}) {
        SCOPED_TRACE(password);
        const game::EndpointResult<bool> refused = SetCurrency(game::CurrencyType::Coins, 5, password);
        EXPECT_TRUE(refused.IsSuccessful);
        EXPECT_EQ(refused.Result, false);
    }
    EXPECT_EQ(Balance(), nlohmann::ordered_json::parse(R"({"Coins":10,"Diamonds":2})"));
}

TEST_F(DevSetCurrencyRoundTripTest, TheAuthCheckReachesTheBackendHostsCheck) {
    // The same address serves as backend and as development server, so the host rule is met and
    // the request really is sent.
    game::DebugAuthCheckEndpoint check(http, server.BaseUrl(), server.BaseUrl());
    Task<void> accepted = check.CheckAuthValidity(testsupport::UnsignedIdTokenFor(Player));
    testsupport::WaitUntilDone(loop, accepted);
    EXPECT_TRUE(accepted.IsCompletedSuccessfully());

    // The check object is used again with a bad token, so the refusal can only come from the
    // server's answer to that token.
    Task<void> refused = check.CheckAuthValidity("not-a-token");
    testsupport::WaitUntilDone(loop, refused);
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(refused.Exception()), game::EndpointRequestException);
}
