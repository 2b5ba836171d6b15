/*
 * Builds the first-run tutorials and the tooltip, cursor and dark layer that present them. Each
 * tutorial starts with AddNeverPlayedTutorial, then AddStep appends its steps in playing order,
 * and skip conditions are wired last because they point at steps that must already exist. Steps
 * and screen elements meet through a location type: a step names one, and
 * AddTutorialTooltipLocation marks an element with it. RegisterTutorialTemplates has to run before
 * BuildTutorialObjects, which instantiates three of the templates by name and passes the
 * tutorials' names to the provider.
 */
#include "scene/Tutorial/TutorialTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Tutorial/StartConditions/TutorialNeverPlayedCondition.h"
#include "game/Tutorial/Steps/TutorialSkipIfChecklistActionComplete.h"
#include "game/Tutorial/Steps/TutorialSkipIfGameScreenActive.h"
#include "game/Tutorial/Steps/TutorialStepBuyItem.h"
#include "game/Tutorial/Steps/TutorialStepCaringSlotClicked.h"
#include "game/Tutorial/Steps/TutorialStepChecklistActionCompleted.h"
#include "game/Tutorial/Steps/TutorialStepDetailedShopViewOpened.h"
#include "game/Tutorial/Steps/TutorialStepGameScreenOpened.h"
#include "game/Tutorial/Steps/TutorialStepSendMessage.h"
#include "game/Tutorial/Steps/TutorialStepShopCategorySwitched.h"
#include "game/Tutorial/Steps/TutorialStepTooltipClicked.h"
#include "game/Tutorial/TutorialCollectionProvider.h"
#include "game/Tutorial/TutorialStepsCollection.h"
#include "game/Tutorial/TutorialTooltipBlockingFade.h"
#include "game/Tutorial/TutorialTooltipCursorView.h"
#include "game/Tutorial/TutorialTooltipLocation.h"
#include "game/Tutorial/TutorialTooltipView.h"
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"
#include "scene/UI/UiBuilders.h"

namespace scene {

namespace {

using engine::scene::GameObject;
using game::TutorialTooltipLocationType;

constexpr float TooltipTextSize = 40;

// Id serves twice, as the name of the step's object and as its OptionalStepId, so it should differ
// between the steps of one tutorial.
struct StepText {
    const char* Id;
    TutorialTooltipLocationType Location;
    const char* Text;
};

// Gives each step an object of its own under the tutorial, where its skip conditions are added
// later. The step is returned so that the caller can set the fields its type adds, such as the
// screen to wait for.
template <class T> T& AddStep(game::TutorialStepsCollection& tutorial, const StepText& text) {
    GameObject& object = tutorial.GetGameObject().GetScene().CreateObject(text.Id, &tutorial.GetGameObject());
    T& step = object.AddComponent<T>();
    step.OptionalStepId = text.Id;
    step.TutorialTooltipLocationType = text.Location;
    step.TooltipText = text.Text;
    // The list's order comes from the order of the AddStep calls, so moving a call moves the step.
    tutorial.Steps.emplace_back(&step);
    return step;
}

// The chat: send a first message, read the reply, then open the menu.
void BuildChatTutorial(GameObject& root) {
    game::TutorialStepsCollection& tutorial = AddNeverPlayedTutorial(root, ChatTutorialId);
    AddStep<game::TutorialStepSendMessage>(tutorial,
                                           {"SayHello", TutorialTooltipLocationType::NpcMessageInputField,
                                            "Say hello to your new friend: type a message and send it."});
    // Waits for a press on the tooltip itself, which gives the player time to read the reply.
    AddStep<game::TutorialStepTooltipClicked>(tutorial,
                                              {"ReadReply", TutorialTooltipLocationType::NpcMessageGeneral,
                                               "Your friend answers here. Tap this tip to go on."});
    auto& menu = AddStep<game::TutorialStepGameScreenOpened>(
        tutorial, {"OpenMenu", TutorialTooltipLocationType::NpcContinueFromMessaging,
                   "Open the menu to care for your friend, visit the shop and more."});
    // The screen is given by its kind's name as text, so the compiler will not notice a renamed
    // screen.
    menu._typeReference = game::TutorialGameScreenKind("MainMenuGameScreen");
}

// Skips `step` to `target` while a screen of `kindName` is already active.
void SkipWhileScreenActive(game::TutorialStepBase& step, const char* kindName,
                           game::TutorialStepBase& target) {
    // The condition lives on the step's own object and is also entered in the step's list. Both
    // steps have to belong to the same tutorial.
    auto& condition = step.GetGameObject().AddComponent<game::TutorialSkipIfGameScreenActive>();
    condition._gameScreen = game::TutorialGameScreenKind(kindName);
    condition.SkipToStep = &target;
    step.TutorialSkipConditions.emplace_back(&condition);
}

// The caring screen, from the main menu: exercise until the bar is full (which earns coins), then the
// other three tasks named.
void BuildCaringTutorial(GameObject& root) {
    game::TutorialStepsCollection& tutorial = AddNeverPlayedTutorial(root, CaringTutorialId);
    auto& open = AddStep<game::TutorialStepGameScreenOpened>(
        tutorial, {"OpenCaring", TutorialTooltipLocationType::CaringMenuButton,
                   "Tap Caring to look after your friend."});
    open._typeReference = game::TutorialGameScreenKind("CaringGameScreen");
    auto& choose = AddStep<game::TutorialStepCaringSlotClicked>(
        tutorial, {"ChooseExercise", TutorialTooltipLocationType::CaringSlot,
                   "Tap Exercise to play with your friend."});
    // The same action appears in this step, the next one and the skip condition below; change all
    // three together, along with the texts that name it.
    choose._npcChecklistAction = game::NpcChecklistAction::Exercise;
    auto& exercise = AddStep<game::TutorialStepChecklistActionCompleted>(
        tutorial, {"PlayWithTheBall", TutorialTooltipLocationType::CaringRoom,
                   "Now tap the ball in the room, until the Exercise bar is full: that earns coins."});
    exercise._npcChecklistAction = game::NpcChecklistAction::Exercise;
    auto& done = AddStep<game::TutorialStepTooltipClicked>(
        tutorial, {"CareDone", TutorialTooltipLocationType::CaringRoom,
                   "Feed, pet and clean your friend too: when every bar is full, today's care is done. "
                   "Tap this tip to go on."});
    // With the caring screen already open there is nothing to wait for, so "OpenCaring" gives way
    // to "ChooseExercise".
    SkipWhileScreenActive(open, "CaringGameScreen", choose);
    // If the exercise is already complete, the player could not fill the bar again, so
    // "ChooseExercise" jumps over "PlayWithTheBall" straight to "CareDone".
    auto& exercised = choose.GetGameObject().AddComponent<game::TutorialSkipIfChecklistActionComplete>();
    exercised._npcChecklistAction = game::NpcChecklistAction::Exercise;
    exercised.SkipToStep = &done;
    choose.TutorialSkipConditions.emplace_back(&exercised);
}

// The shop, from the main menu: the food tab, the apple, and buying it.
void BuildShopTutorial(GameObject& root) {
    game::TutorialStepsCollection& tutorial = AddNeverPlayedTutorial(root, ShopTutorialId);
    auto& open = AddStep<game::TutorialStepGameScreenOpened>(
        tutorial, {"OpenShop", TutorialTooltipLocationType::ShopMenuButton,
                   "Visit the shop for food, gifts, outfits and furniture."});
    open._typeReference = game::TutorialGameScreenKind("ShopGameScreen");
    auto& food = AddStep<game::TutorialStepShopCategorySwitched>(
        tutorial, {"FoodTab", TutorialTooltipLocationType::ShopCategoryButton, "Open the Food tab."});
    // Categories are matched by text here, so this has to be the shop's own name for the tab.
    food._category = "Food";
    AddStep<game::TutorialStepDetailedShopViewOpened>(
        tutorial, {"ChooseApple", TutorialTooltipLocationType::ShopItem, "Tap the apple to see it."});
    auto& buy = AddStep<game::TutorialStepBuyItem>(
        tutorial, {"BuyApple", TutorialTooltipLocationType::ShopBuyButton,
                   "Buy it with the coins you earned: your friend can eat it on the caring screen."});
    // The item is set by id in this step, while the step before it names the apple in its text
    // alone.
    buy._itemId = TutorialFoodItemId;
    // A player already in the shop begins at the food tab.
    SkipWhileScreenActive(open, "ShopGameScreen", food);
}

// A box with the step's text; pressing it raises the tooltip's press.
void BuildTooltip(GameObject& root) {
    // The width is fixed and 160 is only the starting height: the auto size component below
    // follows the text, with a padding of 40.
    auto& rect = AddRect(root, RectPlacement::Centered({TutorialTooltipWidth, 160}));
    auto& view = root.AddComponent<game::TutorialTooltipView>();
    view._canvas = &root.AddComponent<engine::ui::Canvas>();
    // A canvas of its own needs its own raycaster to receive presses; without it the button below
    // would not react.
    root.AddComponent<engine::ui::GraphicRaycaster>();
    view._rectTransform = &rect;
    auto& button = CreateButton(root, "TooltipButton", RectPlacement::Stretch());
    view._button = &button;
    // Made after the button, so the text draws over the button's face. It starts empty, as the
    // text comes from the current step.
    view._label = &CreateLabel(root, "Text", "", TooltipTextSize, RectPlacement::Stretch());
    auto& autoSize = root.AddComponent<game::AutoSizeFromChildText>();
    autoSize.SetText(view._label.Get());
    autoSize.SetHeightPadding(40);
    view._autoSize = &autoSize;
}

// The root fills its parent and stays put, while the view gets the rect of the 96 by 96 child to
// move. There is a canvas but no raycaster, as the cursor is not there to be pressed.
void BuildCursor(GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    auto& cursor = root.AddComponent<game::TutorialTooltipCursorView>();
    cursor._canvas = &root.AddComponent<engine::ui::Canvas>();
    cursor._cursor =
        &AddRect(root.GetScene().CreateObject("Cursor", &root), RectPlacement::Centered({96, 96}));
}

// A dark layer over the whole screen, under the lifted element.
void BuildOccluder(GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    // The dark image is a child so that it can be switched off while the component on the root
    // stays active.
    GameObject& occluder = CreateRectChild(root, "Occluder", RectPlacement::Stretch());
    occluder.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.6f});
    root.AddComponent<game::TutorialTooltipBlockingFade>()._view = &occluder;
}

} // namespace

// The collection and its condition point at each other: the collection asks the condition whether
// to start, and the condition needs the collection to know which tutorial is meant. Both sit on
// the root. The returned collection has no steps yet.
game::TutorialStepsCollection& AddNeverPlayedTutorial(GameObject& root, const std::string& id) {
    auto& tutorial = root.AddComponent<game::TutorialStepsCollection>();
    tutorial.TutorialId = id;
    auto& condition = root.AddComponent<game::TutorialNeverPlayedCondition>();
    condition._tutorialStepsCollection = &tutorial;
    tutorial.StartCondition = &condition;
    return tutorial;
}

// The order matters to the player: the shop tutorial speaks of coins earned, and the caring
// tutorial is where they are earned.
std::vector<std::string> FirstRunTutorialTemplates() {
    return {ChatTutorialTemplateName, CaringTutorialTemplateName, ShopTutorialTemplateName};
}

void RegisterTutorialTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(ChatTutorialTemplateName, &BuildChatTutorial);
    registry.Register(CaringTutorialTemplateName, &BuildCaringTutorial);
    registry.Register(ShopTutorialTemplateName, &BuildShopTutorial);
    registry.Register(TutorialTooltipTemplateName, &BuildTooltip);
    registry.Register(TutorialCursorTemplateName, &BuildCursor);
    registry.Register(TutorialOccluderTemplateName, &BuildOccluder);
}

void BuildTutorialObjects(engine::scene::Scene& scene, GameObject& popUps) {
    // The dark layer is created first, so among these siblings it lies under the tooltip and the
    // cursor.
    scene.Instantiate(TutorialOccluderTemplateName, &popUps);
    scene.Instantiate(TutorialTooltipTemplateName, &popUps);
    scene.Instantiate(TutorialCursorTemplateName, &popUps);
    // The provider's object has no parent, so it does not depend on the pop-ups. It gets template
    // names, not built tutorials.
    scene.CreateObject("Tutorials").AddComponent<game::TutorialCollectionProvider>()._tutorialPrefabs =
        FirstRunTutorialTemplates();
}

void AddTutorialTooltipLocation(GameObject& highlighted, TutorialTooltipLocationType type,
                                GameObject* anchorParent) {
    // Without a given parent the anchor goes beside the highlighted element, and under the element
    // itself if that has no parent.
    GameObject* parent = anchorParent ? anchorParent : highlighted.GetParent();
    // A rect without height, centred 20 units above the top edge of the chosen parent, with its
    // pivot at the bottom. The offset is measured from that parent, not from the highlighted
    // element, so a tall parent puts the tooltip further away. An element "BuyButton" gets
    // "BuyButtonTutorialAnchor".
    GameObject& anchor =
        CreateRectChild(parent ? *parent : highlighted, highlighted.GetName() + "TutorialAnchor",
                        {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 20}, {TutorialTooltipWidth, 0}});
    auto& location = highlighted.AddComponent<game::TutorialTooltipLocation>();
    location._tutorialTooltipLocationType = type;
    location._highlightedObject = &highlighted;
    // Tooltip and cursor share the one anchor, so moving it moves both.
    location._tooltipParent = &anchor;
    location._cursorParent = &anchor;
}

} // namespace scene
