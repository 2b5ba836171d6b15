#include "game/Currency/CurrencyDataProvider.h"
#include "game/NpcUnlock/NpcUnlockableServices.h"
#include "game/UI/Popups/NewCharacterPopupListener.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

namespace {

using engine::net::FakeHttpReply;

class NpcUnlockBindingsTest : public testsupport::GameBindingsTest {
protected:
    NpcUnlockBindingsTest() {
        http.EnqueueFor("https://backend.test/get-shop-catalogue",
                        FakeHttpReply::Status(200, R"({"Items":[]})"));
    }
};

TEST_F(NpcUnlockBindingsTest, TheUnlockServicesAndThePopUpListenerAreEagerAndListenFromTheStart) {
    Run();
    // Created when the container runs: each has subscribed before anything resolves it.
    auto* currency = container.Resolve<game::CurrencyDataProvider>();
    // The pop-up listener, besides the currency display, follows both balance events.
    EXPECT_GE(currency->CurrencyFetchedEvent().SubscriberCount(), 1u);
    EXPECT_GE(currency->CurrencyUpdatedEvent().SubscriberCount(), 1u);
    auto* unlocks = container.Resolve<game::NpcUnlockableServices>();
    ASSERT_NE(unlocks, nullptr);
    EXPECT_NE(container.Resolve<game::NewCharacterPopupListener>(), nullptr);
    EXPECT_FALSE(container.Resolve<game::NewCharacterPopupListener>()->HasSeenPopup());

    // The sample catalogue's companions reach the unlock services while the catalogue registers them.
    engine::Task<void> launch = container.Resolve<game::UnlockableLoader>()->Initialize();
    for (int i = 0; i < 100 && !launch.IsCompleted(); ++i) {
        loop.WaitForPostedWork(5.0);
        loop.Step();
    }
    ASSERT_TRUE(launch.IsCompletedSuccessfully());
    std::shared_ptr<const game::NpcBasicData> bramble;
    ASSERT_TRUE(unlocks->TryGetNpcBasicData("npc_bramble", bramble));
    EXPECT_EQ(bramble->UnlockableName, "Bramble");
}

} // namespace
