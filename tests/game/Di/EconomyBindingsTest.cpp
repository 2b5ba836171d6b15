/*
 * Checks the shop, the rewarded ads and the diamond preview as the container wires them. The
 * fixture scripts an empty catalogue before it runs the container, since the shop fetches at the
 * start. The tests then compare resolved pointers, count event subscribers to see which services
 * listen to each other, and inject a scene object to see its settings reach a service that already
 * exists.
 */
#include "game/Ads/AdsAvailabilityProvider.h"
#include "game/Ads/AdsLoadListener.h"
#include "game/Ads/AdsRewardProvider.h"
#include "game/Ads/AdsServices.h"
#include "game/Ads/AdsSettings.h"
#include "game/Ads/AdsShowListener.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/Shop/IShopPurchaseHandler.h"
#include "game/Shop/ShopCatalogueProvider.h"
#include "game/Shop/ShopCatalogueServices.h"
#include "game/Shop/ShopPurchasingServices.h"
#include "game/UI/ItemShop/DiamondPreviewProvider.h"
#include "game/UI/ItemShop/DiamondPreviewSettings.h"
#include "game/UI/ItemShop/ShopAdRewardsHelper.h"
#include "sdk/ads/DesktopRewardedAdService.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

namespace {

using engine::net::FakeHttpReply;

class EconomyBindingsTest : public testsupport::GameBindingsTest {
protected:
    EconomyBindingsTest() {
        http.EnqueueFor("https://backend.test/get-shop-catalogue",
                        FakeHttpReply::Status(200, R"({"Items":[]})"));
        Run();
    }
};

TEST_F(EconomyBindingsTest, TheShopIsOneProviderBehindItsClassAndInterfaceAndIsTicked) {
    auto* provider = container.Resolve<game::ShopCatalogueProvider>();
    // The provider converts to its interface for the comparison, so equality means that both
    // bindings lead to one object and therefore one catalogue.
    EXPECT_EQ(container.Resolve<game::IShopCatalogueProvider>(), provider);
    EXPECT_NE(container.Resolve<game::ShopCatalogueServices>(), nullptr);
    EXPECT_NE(container.Resolve<game::ShopPurchasingServices>(), nullptr);
    EXPECT_FALSE(container.HasBinding<game::IShopPurchaseHandler>()) << "bound to itself only";
    // Counted before the test asks for a catalogue, so the single request can only come from the
    // start of the container.
    EXPECT_EQ(http.Requests().size(), 1u) << "the catalogue is fetched when the container starts";
    // These two frames let the scripted reply be taken in. The task from GetCatalogue is then
    // complete without further stepping, which the assertion requires before Result is read.
    loop.StepFrames(2);
    auto catalogue = provider->GetCatalogue(false);
    ASSERT_TRUE(catalogue.IsCompletedSuccessfully());
    EXPECT_NE(catalogue.Result(), nullptr);
    // A lower bound, so another ticked service can be added without changing this line.
    EXPECT_GE(container.GetTickableCount(), 2u) << "the shop timers and the ad cooldown";
}

TEST_F(EconomyBindingsTest, TheAdsRunOnTheDesktopStandInWithTheScenesSettings) {
    EXPECT_NE(dynamic_cast<sdk::DesktopRewardedAdService*>(container.Resolve<sdk::IRewardedAdService>()),
              nullptr);
    // The settings are the scene's own object, so values edited in the scene are the ones the ad
    // services see.
    EXPECT_EQ(container.Resolve<game::AdsSettings>(), sceneReferences.adsSettings);
    EXPECT_NE(container.Resolve<game::AdsServices>(), nullptr);
    EXPECT_NE(container.Resolve<game::AdsLoadListener>(), nullptr);
    // The two counts follow the path of a finished ad: the reward provider listens to the show
    // listener, and the availability provider listens to the reward provider. A count of 0 would
    // mean a broken link, and 2 a second subscription.
    EXPECT_EQ(container.Resolve<game::AdsShowListener>()->RewardedAdShowCompletedEvent().SubscriberCount(),
              1u);
    EXPECT_EQ(container.Resolve<game::AdsRewardProvider>()->OnAdResponseDataFetched().SubscriberCount(), 1u);
    EXPECT_NE(container.Resolve<game::AdsAvailabilityProvider>(), nullptr);
    EXPECT_NE(container.Resolve<game::CurrencyDataProvider>(), nullptr);
}

} // namespace

namespace {

TEST_F(EconomyBindingsTest, TheShopPreviewsAreSingleAndTheAdProductIsOneDiamondFromTheSettings) {
    auto* previews = container.Resolve<game::DiamondPreviewProvider>();
    EXPECT_EQ(container.Resolve<game::DiamondPreviewProvider>(), previews);
    auto* helper = container.Resolve<game::ShopAdRewardsHelper>();
    EXPECT_EQ(container.Resolve<game::ShopAdRewardsHelper>(), helper);
    // The helper is resolved and used before any preview settings exist, so a product without a
    // preview has to be a valid result.
    EXPECT_FALSE(helper->GetProductDisplayableItem("ad_diamond")->HasPreview()) << "no settings yet";

    engine::scene::GameObject& object = sceneReferences.scene.CreateObject("DiamondPreview");
    object.AddComponent<game::DiamondPreviewSettings>().SetDiamondsSprite("diamonds_pile");
    container.InjectGameObject(object);
    // The sprite is set before the object is injected, and the item is asked for again only
    // afterwards. The same helper that had no preview above now returns "diamonds_pile", so the
    // settings may arrive after the helper was made.
    const auto item = helper->GetProductDisplayableItem("ad_diamond");
    EXPECT_EQ(item->GetItemPreview(), "diamonds_pile");
    EXPECT_EQ(item->GetItemName(), "1 Diamond");
    EXPECT_EQ(item->GetItemDescription(), "");
}

} // namespace
