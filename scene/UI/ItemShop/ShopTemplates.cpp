/*
 * Builds the shop screen: a tabbed item grid, a refresh row, a detail panel for buying, and the
 * pop-ups for refreshing and for results. ShopListView on the root ties these together, while
 * DetailedShopProductView handles the purchase inside the detail panel. Widgets are created from
 * back to front and the controllers are added once the parts they point at exist. The tutorial
 * locations and the background controller come last because they refer to the finished grid and
 * shop.
 */
#include "scene/UI/ItemShop/ShopTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "game/Tutorial/TutorialAddTooltipTextLocationIfItemListContains.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/UI/ItemShop/DetailedShopProductView.h"
#include "game/UI/ItemShop/DiamondPreviewSettings.h"
#include "game/UI/ItemShop/PurchaseFeedbackView.h"
#include "game/UI/ItemShop/ShopBackgroundViewController.h"
#include "game/UI/ItemShop/ShopCosmeticPreviewController.h"
#include "game/UI/ItemShop/ShopListView.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "scene/UI/ItemList/ItemListTemplates.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

constexpr float TextSize = 34.0f;

// Returns the object rather than the image, since callers mostly need it as a parent or to hide
// it. Those that need the image fetch it with GetComponent, which finds the one added here.
engine::scene::GameObject& CreateImageChild(engine::scene::GameObject& parent, std::string name,
                                            const RectPlacement& placement) {
    engine::scene::GameObject& object = CreateRectChild(parent, std::move(name), placement);
    object.AddComponent<engine::ui::Image>();
    return object;
}

// A hidden pop-up with a title, a description and OK.
game::PurchaseFeedbackView& BuildFeedbackPopUp(engine::scene::GameObject& parent, std::string name) {
    engine::scene::GameObject& root =
        CreateImageChild(parent, std::move(name), RectPlacement::Centered({700, 420}));
    engine::ui::Label& title =
        CreateLabel(root, "Title", "", 44, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-40, 70}});
    engine::ui::Label& description = CreateLabel(root, "Description", "", TextSize,
                                                 {{0, 0.3f}, {1, 0.8f}, {0.5f, 0.5f}, {0, 0}, {-60, 0}});
    engine::ui::Button& ok =
        CreateButton(root, "OkButton", RectPlacement::Centered({240, 90}, {0, -140}), "OK");
    // The component sits on the pop-up's own root, and OK is bound to that same instance. The two
    // pop-ups built with this function therefore close independently of each other.
    auto& feedback = root.AddComponent<game::PurchaseFeedbackView>();
    feedback.SetTitleText(&title);
    feedback.SetDescriptionText(&description);
    BindClick(ok, feedback, &game::PurchaseFeedbackView::OkPressed);
    root.SetActive(false);
    return feedback;
}

void BuildShopView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::Shop, game::UiTransitionType::FadeIn,
                {game::UiOverlayElementType::TopButtons, game::UiOverlayElementType::Currency});
    root.AddComponent<game::DiamondPreviewSettings>().SetDiamondsSprite(DiamondsSpriteName);
    // Created before the other visible children so that it stays behind them. The background
    // controller at the end of this function receives this object.
    engine::scene::GameObject& background = CreateImageChild(root, "Background", RectPlacement::Stretch());

    using game::ItemType;
    using game::ShopProductType;
    // The grid starts 40 above the bottom edge and is 380 shorter than the root, so it ends 340
    // below the top. The refresh row covers 210 to 300 below the top, which leaves a gap of 40.
    game::ItemListView& list =
        BuildItemListView(root, "Items", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 40}, {-60, -380}},
                          {{ShopProductType::Cosmetics, ItemType::Gift, "Cosmetics"},
                           {ShopProductType::Decorations, ItemType::Gift, "Decorations"},
                           {ShopProductType::AdRewards, ItemType::Gift, "Diamonds"},
                           {ShopProductType::Item, ItemType::Gift, "Gift"},
                           {ShopProductType::Item, ItemType::Food, "Food"},
                           {ShopProductType::Item, ItemType::Care, "Care"}},
                          ItemListTabKind::Shop);

    // The countdown and the refresh button, shown on the rotating tabs only.
    engine::scene::GameObject& rotation =
        CreateRectChild(root, "Refresh", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -210}, {-60, 90}});
    engine::ui::Label& timer =
        CreateLabel(rotation, "RefreshTimer", "", TextSize, {{0, 0}, {0.6f, 1}, {0, 0.5f}, {0, 0}, {0, 0}},
                    engine::ui::Label::Alignment::Left);
    engine::ui::Button& refresh = CreateButton(
        rotation, "RefreshButton", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {260, 90}}, "Refresh");

    // The detail panel, the blocking fade over it and its result pop-up above the fade.
    engine::scene::GameObject& detail = CreateRectChild(root, "Detail", RectPlacement::Stretch());
    engine::ui::Label& name =
        CreateLabel(detail, "Name", "", 44, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -230}, {-60, 80}});
    engine::scene::GameObject& preview =
        CreateImageChild(detail, "Preview", RectPlacement::Centered({420, 420}, {0, 80}));
    // Price, Buy and the loading text are stacked upwards from the bottom edge with gaps of 20:
    // loading covers 80 to 150, Buy 170 to 280 and the price 300 to 380. A change to one height
    // means moving those above it.
    engine::ui::Label& price =
        CreateLabel(detail, "Price", "", TextSize, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {-60, 80}});
    price.SetRichText(true);
    engine::ui::Button& buy =
        CreateButton(detail, "BuyButton", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 170}, {360, 110}}, "Buy");
    engine::ui::Label& loading =
        CreateLabel(detail, "Loading", "", 40, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 80}, {400, 70}});
    loading.SetRichText(true);
    loading.GetGameObject().SetActive(false);
    // The fade must stay after the detail widgets and before the feedback pop-up: it has to cover
    // the first and leave the second usable. It is half-transparent black, and it is the shop list
    // view that gets it, not the product view.
    engine::scene::GameObject& fade = CreateImageChild(detail, "BlockingFade", RectPlacement::Stretch());
    fade.GetComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.5f});
    fade.SetActive(false);
    game::PurchaseFeedbackView& feedback = BuildFeedbackPopUp(detail, "PurchaseFeedback");
    // Added before the product view, which takes a pointer to it.
    auto& cosmeticPreview = detail.AddComponent<game::ShopCosmeticPreviewController>();
    auto& product = detail.AddComponent<game::DetailedShopProductView>();
    product.SetItemNameText(&name);
    product.SetItemPreviewImage(preview.GetComponent<engine::ui::Image>());
    product.SetItemPriceText(&price);
    product.SetBuyButton(&buy);
    product.SetPurchaseFeedbackView(&feedback);
    product.SetCosmeticPreviewController(&cosmeticPreview);
    product.SetLoadingScreen(&loading);
    BindClick(buy, product, &game::DetailedShopProductView::BuyItem);

    engine::scene::GameObject& popup =
        CreateImageChild(root, "RefreshPopup", RectPlacement::Centered({700, 380}));
    // The price is plain text here and does not follow a change of the actual cost.
    CreateLabel(popup, "Text", "Get a new selection now for 1 diamond?", TextSize,
                {{0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -40}});
    engine::ui::Button& yes =
        CreateButton(popup, "YesButton", RectPlacement::Centered({220, 90}, {-130, -110}), "Yes");
    engine::ui::Button& no =
        CreateButton(popup, "NoButton", RectPlacement::Centered({220, 90}, {130, -110}), "No");
    popup.SetActive(false);
    // A second pop-up under the root, separate from the purchase one, so a failed refresh does not
    // depend on the detail panel being visible.
    game::PurchaseFeedbackView& refreshFailed = BuildFeedbackPopUp(root, "RefreshFailed");

    auto& shop = root.AddComponent<game::ShopListView>();
    shop.SetItemListView(&list);
    shop.SetDetailedShopProductView(&product);
    shop.SetRefreshPopup(&popup, &yes, &no);
    // Receives the whole row, not the button inside it, so that the countdown and the button
    // appear and disappear together.
    shop.SetRefreshButton(&rotation);
    shop.SetRefreshTimerText(&timer);
    shop.SetBlockingFade(&fade);
    shop.SetRefreshFailedPopup(&refreshFailed);
    // Refreshing takes two steps: this button only opens the question, and RefreshSelection runs
    // from Yes.
    BindClick(refresh, shop, &game::ShopListView::ShowRefreshPopup);
    BindClick(yes, shop, &game::ShopListView::RefreshSelection);
    BindClick(no, shop, &game::ShopListView::HideRefreshPopup);

    // The tutorial's places: the food tab, the apple's slot once the food tab lists it, and Buy.
    if (engine::scene::GameObject* tabs = list.GetGameObject().FindChild("Tabs")) {
        if (engine::scene::GameObject* foodTab = tabs->FindChild("Food")) {
            // beside the tabs: the tab row lays out its children, and a label inside a button is its caption
            AddTutorialTooltipLocation(*foodTab, game::TutorialTooltipLocationType::ShopCategoryButton,
                                       &list.GetGameObject());
        }
    }
    engine::scene::GameObject& itemTip = CreateRectChild(
        root, "ItemTip", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -420}, {TutorialTooltipWidth, 0}});
    auto& itemLocation = itemTip.AddComponent<game::TutorialAddTooltipTextLocationIfItemListContains>();
    itemLocation._category = "Food";
    itemLocation._itemId = TutorialFoodItemId;
    itemLocation._tooltipType = game::TutorialTooltipLocationType::ShopItem;
    // The lambda outlives this function, so it holds a handle by value instead of a reference to
    // the shop view. When the view is gone it returns null, and otherwise it asks for the
    // catalogue at each call, because none may have arrived yet while the screen is being built.
    itemLocation.SetShopListView([shop = engine::scene::Handle<game::ShopListView>(&shop)] {
        return shop ? shop->LastKnownCatalogue() : nullptr;
    });
    itemLocation.SetItemListView(&list);
    itemLocation.SetTooltipParent(&itemTip);
    itemLocation.SetCursorParent(&itemTip);
    AddTutorialTooltipLocation(buy.GetGameObject(), game::TutorialTooltipLocationType::ShopBuyButton);

    auto& backgroundController = root.AddComponent<game::ShopBackgroundViewController>();
    backgroundController.SetShopListView(&shop);
    backgroundController.SetBackground(&background);
}

} // namespace

void RegisterShopTemplates(engine::scene::TemplateRegistry& registry) {
    // Safe to repeat for a registry in which another screen has already registered the slot
    // template.
    RegisterItemListTemplates(registry);
    registry.Register(ShopViewTemplateName, &BuildShopView);
}

game::UiObjectTemplate ShopUiObjectTemplate() {
    return {ShopViewTemplateName, game::UiElementType::Shop, game::UiCanvasType::Default};
}

} // namespace scene
