/*
 * Gives tests the game's backend endpoints over one HTTP client, and waits for the tasks they
 * return. The endpoints share one sender, which is built from the authenticated request provider,
 * the client and the base URL, so a single scripted client can serve them all. One helper steps a
 * limited number of frames for replies that arrive with the frames; the other blocks for work
 * posted from another thread.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/IHttpClient.h"
#include "game/Endpoints/AdRewardEndpoint.h"
#include "game/Endpoints/AuthenticatedWebRequestProvider.h"
#include "game/Endpoints/DeveloperEndpoints/DevSetCurrencyEndpoint.h"
#include "game/Endpoints/GetRemoteConfigsEndpoint.h"
#include "game/Endpoints/GetShopCatalogueEndpoint.h"
#include "game/Endpoints/GetSocialDataEndpoint.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"
#include "game/Endpoints/GiftingEndpoint.h"
#include "game/Endpoints/Helpers/EndpointRequestSender.h"
#include "game/Endpoints/NpcChecklistActionEndpoint.h"
#include "game/Endpoints/NpcCureActionEndpoint.h"
#include "game/Endpoints/NpcUnlockEndpoint.h"
#include "game/Endpoints/SetDailyRewardsEndpoint.h"
#include "game/Endpoints/SetDecorationEndpoint.h"
#include "game/Endpoints/SetNpcDataEndpoint.h"
#include "game/Endpoints/SetNpcHappinessEndpoint.h"
#include "game/Endpoints/SetNpcLevelRewardsEndpoint.h"
#include "game/Endpoints/SetSocialDataEndpoint.h"
#include "game/Endpoints/SetTutorialDataStatusEndpoint.h"
#include "game/Endpoints/SetUserNameEndpoint.h"
#include "game/Endpoints/ShopPurchaseEndpoint.h"
#include "game/Endpoints/UpdateShopCatalogueEndpoint.h"
#include "game/Endpoints/UserChatDataStoreEndpoint.h"
#include "game/Endpoints/UserOnboardingSurveyEndpoint.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Every endpoint over one HTTP client, signed in through a fake facade.
struct BackendEndpoints {
    // The client is an interface taken by reference, so the caller owns it and must keep it alive
    // as long as this object is used.
    BackendEndpoints(engine::net::IHttpClient& client, const std::string& baseUrl)
        : Sender(Requests, client, baseUrl) {}

    // Members are constructed in the order declared: the facade, the provider that refers to it,
    // the sender, then the endpoints. An endpoint moved above Sender would be handed an object
    // that is not yet constructed.
    FakeOrvellsFirebaseAuth Auth;
    game::AuthenticatedWebRequestProvider Requests{Auth};
    game::EndpointRequestSender Sender;

    game::GetUserInitDataEndpoint GetUserInitData{Sender};
    game::GetRemoteConfigsEndpoint GetRemoteConfigs{Sender};
    game::GetShopCatalogueEndpoint GetShopCatalogue{Sender};
    game::GetSocialDataEndpoint GetSocialData{Sender};
    game::AdRewardEndpoint AdReward{Sender};
    game::SetDailyRewardsEndpoint SetDailyRewards{Sender};
    game::SetNpcLevelRewardsEndpoint SetNpcLevelRewards{Sender};
    game::NpcCureActionEndpoint NpcCureAction{Sender};
    game::SetNpcHappinessEndpoint SetNpcHappiness{Sender};
    game::NpcChecklistActionEndpoint NpcChecklistAction{Sender};
    game::SetNpcDataEndpoint SetNpcData{Sender};
    game::NpcUnlockEndpoint NpcUnlock{Sender};
    game::ShopPurchaseEndpoint ShopPurchase{Sender};
    game::UpdateShopCatalogueEndpoint UpdateShopCatalogue{Sender};
    game::SetDecorationEndpoint SetDecoration{Sender};
    game::GiftingEndpoint Gifting{Sender};
    game::UserChatDataStoreEndpoint UserChatDataStore{Sender};
    game::SetUserNameEndpoint SetUserName{Sender};
    game::UserOnboardingSurveyEndpoint UserOnboardingSurvey{Sender};
    game::SetTutorialDataStatusEndpoint SetTutorialDataStatus{Sender};
    game::SetSocialDataEndpoint SetSocialData{Sender};
    game::DevSetCurrencyEndpoint DevSetCurrency{Sender};
};

// Steps the loop until the task has ended (FakeHttpClient replies arrive in the next frame).
template <class T>
void StepUntilDone(engine::FrameLoop& loop, const engine::Task<T>& task, int maxFrames = 10) {
    // A failed assertion returns from this helper only, and the calling test runs on, so a caller
    // that reads the result should first check for a fatal failure.
    ASSERT_TRUE(loop.StepUntil([&] { return task.IsCompleted(); }, maxFrames)) << "the task did not end";
}

// Waits for replies of a real HTTP client, which arrive from its worker thread.
template <class T> void WaitUntilDone(engine::FrameLoop& loop, const engine::Task<T>& task) {
    // A task that has already ended skips the loop, so no frame is stepped for it.
    while (!task.IsCompleted()) {
        // The 10 s limit applies to each wait, not to the whole call: posted work that does not
        // end the task starts a new wait.
        ASSERT_TRUE(loop.WaitForPostedWork(10.0)) << "no reply within 10 s";
        loop.Step();
    }
}

} // namespace testsupport
