/*
 * Builds the chat screen and the smaller pieces it creates while running: message bubbles, gift
 * messages and voice note bars. BuildChatView adds the root view and the chat component, then
 * calls the section builders, which create children under fixed names and wire game components to
 * them by pointer. Later sections find earlier ones by those names, so the transcript, the options
 * and the footer must exist before the keyboard layout and the gifting are built. The running
 * pieces are known only by template name, which RegisterAiNpcChatTemplates ties to their builders.
 */
#include "scene/AiNpcChat/AiNpcChatTemplates.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/AiNpcChat/NpcChatComponent.h"
#include "game/Input/DragHandler.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcChatGiftMessageView.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageSenderView.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UI/AiNpcChat/AiNpcResponseFeedbackView.h"
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"
#include "game/UI/AiNpcChat/ChatActivitiesController.h"
#include "game/UI/AiNpcChat/ChatOptionsContentView.h"
#include "game/UI/AiNpcChat/GiftingController.h"
#include "game/UI/AiNpcChat/NpcChatCloseGiftingWhenInputSelected.h"
#include "game/UI/AiNpcChat/NpcChatRelationshipTextDisplay.h"
#include "game/UI/AiNpcChat/SpeechToTextChatView.h"
#include "game/UI/AiNpcChat/UserPrefilledDialogButton.h"
#include "game/UI/AiNpcChat/UserPrefilledDialogController.h"
// Keyboard-aware layout and status bars.
#include "engine/animation/Animator.h"
#include "engine/ui/Gradient.h"
#include "game/Rewards/MainMenuRewardsIndicator.h"
#include "game/UI/AiNpcChat/AiNpcAdjustViewContent.h"
#include "game/UI/AiNpcChat/AiNpcChatHappinessView.h"
#include "game/UI/AiNpcChat/AiNpcChatMobileKeyboardSpacingController.h"
#include "game/UI/AiNpcChat/AiNpcChatRelationshipLevelProgressView.h"
#include "game/UI/AiNpcChat/AiNpcChatScrollToBottomOnKeyboardVisible.h"
#include "game/UI/Helpers/InputFieldCaretController.h"
#include "game/UI/Helpers/PercentageViewSmoothEffect.h"
#include "game/UI/Inventory/InventoryListView.h"
#include "game/UI/Inventory/InventoryShopRedirect.h"
#include "game/UI/ItemList/ItemListView.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "scene/UI/Helpers/UiHelperTemplates.h"
#include "scene/UI/ItemList/ItemListTemplates.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"
#include "scene/UiFrameTemplates.h"

namespace scene {

namespace {

constexpr float TextFontSize = 36.0f;
// One value serves as the bubble's height padding, the feedback row's height and the inset of the
// text, so changing it moves all three together.
constexpr int BubblePadding = 40;
constexpr int BubbleEditPadding = 60;
const glm::vec4 LocalTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 NpcTextColor{0.12f, 0.12f, 0.16f, 1.0f};
const glm::vec4 LocalBubbleColor{0.35f, 0.45f, 0.95f, 1.0f};
const glm::vec4 NpcBubbleColor{0.95f, 0.95f, 0.97f, 1.0f};
constexpr float VoiceNoteBarWidth = 8.0f;
// As many bars as fit the waveform row.
constexpr int VoiceNoteMaxBars = 35;

// A rectangle from the bottom-left corner of its parent, stretched across the parent's width.
RectPlacement Band(float bottom, float height) {
    // Both anchors lie on the bottom edge, so a width of 0 means the parent's full width:
    // Band(180, 360) covers heights 180 to 540.
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, bottom}, {0, height}};
}

// Lets pointer input through to what lies below. In a bubble it is made before the text, so it
// comes earlier among the siblings.
engine::ui::Image& AddBackground(engine::scene::GameObject& parent, std::string name, glm::vec4 color) {
    auto& image =
        CreateRectChild(parent, std::move(name), RectPlacement::Stretch()).AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Builds one bubble of the transcript. The same tree serves both sides of the chat: it holds a
// background for each, and the message view is handed both backgrounds and both text colours to
// choose from.
void BuildMessage(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::LayoutElement>();
    auto& autoSize = root.AddComponent<game::AutoSizeFromChildText>();
    autoSize.SetHeightPadding(BubblePadding);

    engine::scene::GameObject& emptySpace = CreateRectChild(root, "EmptySpace", RectPlacement::Stretch());
    engine::scene::GameObject& container = CreateRectChild(root, "TextContainer", RectPlacement::Stretch());
    engine::ui::Image& localBackground = AddBackground(container, "LocalBackground", LocalBubbleColor);
    engine::ui::Image& npcBackground = AddBackground(container, "NpcBackground", NpcBubbleColor);

    // The text fills the container above the feedback row.
    engine::scene::GameObject& textObject = CreateRectChild(
        container, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, BubblePadding / 2.0f}, {-40, -BubblePadding}});
    // An input field rather than a plain label, so the feedback view can turn the shown reply into
    // an editable one. It starts read-only, not interactable and without a caret.
    auto& field = textObject.AddComponent<engine::ui::InputField>();
    field.SetMultiLine(true);
    field.SetReadOnly(true);
    field.SetInteractable(false);
    auto& text = CreateLabel(textObject, "Label", "", TextFontSize, RectPlacement::Stretch(),
                             engine::ui::Label::Alignment::TopLeft);
    field.SetTextComponent(&text);
    autoSize.SetText(&text);
    auto& caret = textObject.AddComponent<game::InputFieldCaretController>();
    caret.SetInputField(&field);
    caret.SetStartDisabled(true);

    // Placed outside the bubble: 120 wide from -130, it ends 10 left of the container's edge.
    engine::ui::Button& retry =
        CreateButton(container, "Retry", RectPlacement::BottomLeft({-130, 0}, {120, 60}), "Retry");

    // The row takes heights 0 to 40. The text rectangle is 40 shorter than the container and
    // shifted up by 20, so in a container 140 high it spans 40 to 140 and stays above the row.
    engine::scene::GameObject& feedbackRow = CreateRectChild(container, "Feedback", Band(0, BubblePadding));
    feedbackRow.AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(10.0f);
    // Adds the caption as a separate label of size 24, smaller than the message text, since the
    // row is only 40 high.
    auto feedbackButton = [&feedbackRow](const char* name, const char* caption) -> engine::ui::Button& {
        engine::ui::Button& button =
            CreateButton(feedbackRow, name, RectPlacement::BottomLeft({0, 0}, {110, BubblePadding}));
        CreateLabel(button.GetGameObject(), "Label", caption, 24, RectPlacement::Stretch());
        return button;
    };
    engine::ui::Button& thumbsUp = feedbackButton("ThumbsUp", "Good");
    engine::ui::Button& thumbsDown = feedbackButton("ThumbsDown", "Bad");
    engine::ui::Button& pencil = feedbackButton("Edit", "Edit");
    engine::ui::Button& confirm = feedbackButton("Confirm", "Done");
    engine::ui::Label& edited = CreateLabel(feedbackRow, "Edited", "edited", 24,
                                            RectPlacement::BottomLeft({0, 0}, {110, BubblePadding}));

    auto& feedback = root.AddComponent<game::AiNpcResponseFeedbackView>();
    // The braces fill the parts by position, and swapping two buttons would still compile, so keep
    // to the declared order.
    feedback.SetParts({&feedbackRow, &thumbsUp, &thumbsDown, &pencil, &confirm, &edited.GetGameObject(),
                       &field, &autoSize, &caret});
    feedback.SetEditPadding(BubbleEditPadding);
    feedback.SetNormalPadding(BubblePadding);

    auto& view = root.AddComponent<game::AiNpcChatMessageView>();
    view.SetParts({&field, &autoSize, &localBackground.GetGameObject(), &npcBackground.GetGameObject(),
                   &feedback, container.GetComponent<engine::ui::RectTransform>(),
                   emptySpace.GetComponent<engine::ui::RectTransform>(), &retry});
    view.SetTextColors(LocalTextColor, NpcTextColor);
}

// Builds the scrolling message list: the scroll rect moves the content inside the viewport, and
// the controller is given that same content as the parent for messages.
void BuildTranscript(engine::scene::GameObject& root) {
    // The height is the view's less 640, shifted up by 80, which leaves 400 free below and 240
    // above: on a view 1920 high it spans 400 to 1680.
    engine::scene::GameObject& transcript =
        CreateRectChild(root, "Transcript", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 80}, {-40, -640}});
    auto& scroll = transcript.AddComponent<engine::ui::ScrollRect>();
    engine::scene::GameObject& viewport = CreateRectChild(transcript, "Viewport", RectPlacement::Stretch());
    // Anchored and pivoted at the viewport's top edge, so the content keeps its top in place and
    // grows downwards as messages are added.
    engine::scene::GameObject& content =
        CreateRectChild(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& layout = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(20.0f);
    layout.SetChildForceExpandHeight(false);
    content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    engine::scene::GameObject& fade = CreateRectChild(transcript, "Fade", Band(0, 0));
    scroll.SetViewport(viewport.GetComponent<engine::ui::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::ui::RectTransform>());

    // A short burst on each side of the transcript as a message goes out.
    engine::render::ParticleSystem* particles[2] = {};
    const char* sides[2] = {"LeftParticles", "RightParticles"};
    for (int i = 0; i < 2; ++i) {
        engine::scene::GameObject& side = CreateRectChild(transcript, sides[i], Band(0, 0));
        particles[i] = &side.AddComponent<engine::render::ParticleSystem>();
        // Nothing plays when the view appears, and without looping a started burst stops emitting
        // after one second.
        particles[i]->SetPlayOnAwake(false);
        particles[i]->SetLoop(false);
        particles[i]->SetDuration(1.0f);
    }

    auto& controller = transcript.AddComponent<game::AiNpcChatContentController>();
    controller.SetParticles(particles[0], particles[1]);
    controller.SetMessageParent(content.GetComponent<engine::ui::RectTransform>());
    controller.SetTextScroll(content.GetComponent<engine::ui::RectTransform>());
    controller.SetChatFadeTransform(fade.GetComponent<engine::ui::RectTransform>());
    // Names, not builders: the two templates must be registered under these constants before a
    // message is created.
    controller.SetMessageTemplate(AiNpcChatMessageTemplateName);
    controller.SetGiftMessageTemplate(AiNpcChatGiftMessageTemplateName);
}

// Builds the quick replies: a toggle button at the bottom of the band and a panel above it.
// BuildGifting later adds the gift panel to the same band.
void BuildOptions(engine::scene::GameObject& root) {
    engine::scene::GameObject& options = CreateRectChild(root, "Options", Band(180, 360));
    engine::ui::Button& toggle =
        CreateButton(options, "QuickReplies", RectPlacement::BottomLeft({20, 0}, {300, 80}), "Quick replies");
    // Starts 10 above the 80 high toggle and reaches the band's top at 90 + 270 = 360. Three
    // replies take 3 * 80 + 2 * 10 = 260 of the 270.
    engine::scene::GameObject& panel = CreateRectChild(options, "QuickReplyPanel", Band(90, 270));
    auto& panelLayout = panel.AddComponent<engine::ui::VerticalLayoutGroup>();
    panelLayout.SetSpacing(10.0f);
    panelLayout.SetChildForceExpandHeight(false);
    std::vector<game::UserPrefilledDialogButton*> buttons;
    // One button for each entry of AiNpcChatQuickReplies; a fourth choice needs a fourth button
    // and a panel at least 350 high.
    for (int i = 1; i <= 3; ++i) {
        engine::ui::Button& button =
            CreateButton(panel, "Reply" + std::to_string(i), RectPlacement::BottomLeft({0, 0}, {1040, 80}));
        auto& label = CreateLabel(button.GetGameObject(), "Label", "\n\n", 32, RectPlacement::Stretch());
        auto& reply = button.GetGameObject().AddComponent<game::UserPrefilledDialogButton>();
        reply.SetParts(&button, &label);
        buttons.push_back(&reply);
    }
    // Closed at first. The toggle and the controller sit outside the panel, so they stay active
    // while it is hidden.
    panel.SetActive(false);

    auto& prefill = options.AddComponent<game::UserPrefilledDialogController>();
    prefill.SetContent(&panel);
    prefill.SetButtons(buttons);
    prefill.SetDialogChoices(AiNpcChatQuickReplies());
    prefill.SetToggleButton(&toggle);
    // The same sprite is the first image and the closed-state image, so the button matches the
    // closed panel from the start.
    auto deselected = engine::ui::MakeSprite("QuickRepliesClosed", {300, 80});
    toggle.GetGameObject().GetComponent<engine::ui::Image>()->SetSprite(deselected);
    prefill.SetToggleImages(toggle.GetGameObject().GetComponent<engine::ui::Image>(),
                            engine::ui::MakeSprite("QuickRepliesOpen", {300, 80}), deselected);
    prefill.SetRebuildRect(root.GetComponent<engine::ui::RectTransform>());
    auto& optionsView = options.AddComponent<game::ChatOptionsContentView>();
    optionsView.SetPrefillController(&prefill);
    // The two components refer to each other, so the link back can be set only once both exist.
    prefill.SetChatOptionContentView(&optionsView);
}

// Bars are created by template name in the waveform row. The width of 8 stands, because that row
// does not control the size of its children.
void BuildVoiceNoteBar(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::BottomLeft({0, 0}, {VoiceNoteBarWidth, 18}));
    auto& image = root.AddComponent<engine::ui::Image>();
    image.SetColor(LocalBubbleColor);
    image.SetRaycastTarget(false);
}

// The voice note: the microphone button above the activities button (hold, or tap twice; swipe right to
// throw the note away) and, over the input field while it records, the waveform, the clock or the
// spinner, and the discard button.
game::SpeechToTextChatView& BuildVoiceNote(engine::scene::GameObject& footer) {
    // The activities button ends at 130, so 10 units stay between the two; this button lies higher
    // than the footer's own band of 130.
    engine::ui::Button& microphone =
        CreateButton(footer, "Microphone", RectPlacement::BottomLeft({800, 140}, {260, 80}), "Hold to talk");
    engine::scene::GameObject& microphoneObject = microphone.GetGameObject();
    engine::ui::Image& micBack = AddBackground(microphoneObject, "MicBack", {0.95f, 0.35f, 0.4f, 1.0f});
    // The background is created after the button's caption, so it is moved to the start of the
    // sibling list to lie behind the caption.
    micBack.GetGameObject().SetAsFirstSibling();
    auto& trigger = microphoneObject.AddComponent<engine::ui::EventTrigger>();
    auto& drag = microphoneObject.AddComponent<game::DragHandler>();
    drag.SetDragThreshold(100.0f);

    // Same position and size as the input object in BuildFooter, so it covers the field exactly;
    // change both together.
    engine::scene::GameObject& overlay =
        CreateRectChild(footer, "VoiceNote", RectPlacement::BottomLeft({20, 0}, {760, 130}));
    overlay.AddComponent<engine::ui::Image>().SetColor({0.15f, 0.15f, 0.2f, 1.0f});
    engine::scene::GameObject& waveform =
        CreateRectChild(overlay, "Waveform", RectPlacement::BottomLeft({20, 20}, {420, 91}));
    auto& bars = waveform.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // 35 bars need 35 * 8 + 34 * 4 = 416 of the 420 units; a 36th would need 428. A change of the
    // bar width, the spacing or the row must be followed in VoiceNoteMaxBars.
    bars.SetSpacing(4.0f);
    bars.SetChildControlWidth(false);
    bars.SetChildControlHeight(false);
    bars.SetChildForceExpandWidth(false);
    bars.SetChildForceExpandHeight(false);
    // The parts run from left to right: waveform 20 to 440, clock 460 to 580, discard 600 to 740.
    // The spinner, 490 to 550, is centred on the clock's place at 520.
    engine::scene::GameObject& clockBox =
        CreateRectChild(overlay, "ClockBox", RectPlacement::BottomLeft({460, 25}, {120, 80}));
    engine::ui::Label& clock =
        CreateLabel(clockBox, "Clock", "00:00", TextFontSize, RectPlacement::Stretch());
    engine::scene::GameObject& spinner =
        CreateRectChild(overlay, "Spinner", RectPlacement::BottomLeft({490, 35}, {60, 60}));
    spinner.AddComponent<engine::ui::Image>().SetSprite(engine::ui::MakeSprite("Spinner", {60, 60}));
    engine::ui::Button& discard =
        CreateButton(overlay, "Discard", RectPlacement::BottomLeft({600, 25}, {140, 80}), "Discard");

    // Lives on the footer, not on the overlay, so it stays active while the overlay is hidden and
    // can still react to the microphone.
    auto& view = footer.AddComponent<game::SpeechToTextChatView>();
    view.SetSpeechOverlay(&overlay);
    view.SetTestBar(VoiceNoteBarTemplateName, waveform.GetComponent<engine::ui::RectTransform>());
    view.SetSpinAnimation(&spinner);
    view.SetMicBack(&micBack.GetGameObject());
    view.SetMaxBars(VoiceNoteMaxBars);
    view.SetRecordingDurationText(&clock);
    view.SetDragHandler(&drag);
    BindClick(discard, view, &game::SpeechToTextChatView::DiscardMessage);
    // The callbacks keep a handle by value instead of a reference, so a press that arrives after
    // the view is gone finds null and does nothing.
    engine::scene::Handle<game::SpeechToTextChatView> handle(view);
    trigger.PointerDown().Subscribe([handle](engine::ui::EventTrigger*, const engine::ui::PointerEventData&) {
        if (auto* target = handle.Get()) {
            target->OnPressMicrophone();
        }
    });
    trigger.PointerUp().Subscribe([handle](engine::ui::EventTrigger*, const engine::ui::PointerEventData&) {
        if (auto* target = handle.Get()) {
            target->OnReleaseMicrophone();
        }
    });
    overlay.SetActive(false);
    spinner.SetActive(false);
    micBack.GetGameObject().SetActive(false);
    return view;
}

// Builds the input row. On a view 1080 wide the field takes 20 to 780 and the buttons 800 to 1060,
// which leaves a margin of 20 on both sides.
void BuildFooter(engine::scene::GameObject& root) {
    engine::scene::GameObject& footer = CreateRectChild(root, "Footer", Band(40, 130));
    engine::scene::GameObject& inputObject =
        CreateRectChild(footer, "Input", RectPlacement::BottomLeft({20, 0}, {760, 130}));
    auto& background = inputObject.AddComponent<engine::ui::Image>();
    inputObject.AddComponent<engine::ui::LayoutElement>();
    auto& field = inputObject.AddComponent<engine::ui::InputField>();
    field.SetTargetGraphic(&background);
    field.SetMultiLine(true);
    // The text and the placeholder fill the same rectangle; the field is given both so that it can
    // show one in place of the other.
    auto& text = CreateLabel(inputObject, "Text", "", TextFontSize, RectPlacement::Stretch(),
                             engine::ui::Label::Alignment::Left);
    auto& placeholder = CreateLabel(inputObject, "Placeholder", "Type a message...", TextFontSize,
                                    RectPlacement::Stretch(), engine::ui::Label::Alignment::Left);
    placeholder.SetColor({0.5f, 0.5f, 0.55f, 1.0f});
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    auto& autoSize = inputObject.AddComponent<game::AutoSizeFromChildText>();
    autoSize.SetText(&text);
    autoSize.SetHeightPadding(40);

    AddTutorialTooltipLocation(inputObject, game::TutorialTooltipLocationType::NpcMessageInputField);

    auto& sender = footer.AddComponent<game::AiNpcChatMessageSenderView>();
    sender.SetInputField(&field);
    sender.SetAutoSize(&autoSize);
    sender.SetPlaceholderTextField(&placeholder);

    engine::ui::Button& activities =
        CreateButton(footer, "Activities", RectPlacement::BottomLeft({800, 0}, {260, 130}), "Activities");
    footer.AddComponent<game::ChatActivitiesController>().SetButton(&activities);

    // Built last, so the voice note overlay comes after the input object among the footer's
    // children and lies over it.
    sender.SetSpeechToTextChatView(&BuildVoiceNote(footer));
}

// The keyboard-aware layout: the whole view lifts above the on-screen keyboard, the transcript scrolls
// to its newest bubble as the keyboard opens, and a spacer follows the keyboard's height.
void BuildKeyboardLayout(engine::scene::GameObject& root) {
    // The root's rectangle and the transcript must exist by now; the order of calls in
    // BuildChatView sees to both.
    auto* rootRect = root.GetComponent<engine::ui::RectTransform>();
    root.AddComponent<game::AiNpcAdjustViewContent>().SetView(rootRect);
    engine::scene::GameObject& transcript = *root.FindChild("Transcript");
    transcript.AddComponent<game::AiNpcChatScrollToBottomOnKeyboardVisible>().SetScrollRect(
        transcript.GetComponent<engine::ui::ScrollRect>());
    engine::scene::GameObject& spacer = CreateRectChild(root, "KeyboardSpacer", Band(0, 0));
    auto& spacing = spacer.AddComponent<game::AiNpcChatMobileKeyboardSpacingController>();
    spacing.SetSpacingLayoutElement(&spacer.AddComponent<engine::ui::LayoutElement>());
    spacing.SetRoot(rootRect);
}

// The status bars beside the friendship level: happiness (a colour gradient) and the friendship
// level's progress (a fill bar that opens the level rewards, with a badge while a reward waits).
void BuildStatusBars(engine::scene::GameObject& root, game::NpcChatComponent& chat) {
    // Both bars hang from the top-left corner at 460, 20 right of the level label, which ends at
    // 440. This one covers 225 to 255 below the top, the next 265 to 295.
    engine::scene::GameObject& happiness =
        CreateRectChild(root, "Happiness", {{0, 1}, {0, 1}, {0, 1}, {460, -225}, {280, 30}});
    auto& happinessImage = happiness.AddComponent<engine::ui::Image>();
    happinessImage.SetSprite(engine::ui::MakeSprite("bar_fill", {64, 32}, {16, 16, 16, 16}));
    happinessImage.SetRaycastTarget(false);
    auto& gradient = happiness.AddComponent<engine::ui::GradientEffect>();
    auto& happinessView = happiness.AddComponent<game::AiNpcChatHappinessView>();
    happinessView.SetGradient(&gradient);
    happinessView.SetColors({0.9f, 0.3f, 0.3f}, {0.95f, 0.8f, 0.3f}, {0.35f, 0.8f, 0.4f});

    engine::scene::GameObject& friendship =
        CreateRectChild(root, "Friendship", {{0, 1}, {0, 1}, {0, 1}, {460, -265}, {280, 30}});
    engine::ui::Button& tap = CreateButton(friendship, "Bar", RectPlacement::Stretch(), "Friendship");
    // Made as a bare child of the button so that the shared builder can fill it like a template
    // root. The anchors are set after that builder has run, so that the bar fills the button.
    engine::scene::GameObject& progress = root.GetScene().CreateObject("Progress", &tap.GetGameObject());
    BuildSmoothedProgressBarTemplate(progress);
    auto* progressRect = progress.GetComponent<engine::ui::RectTransform>();
    progressRect->SetAnchors({0, 0}, {1, 1});
    progressRect->SetSizeDelta({0, 0});
    auto* output = progress.GetComponent<game::PercentageViewSmoothEffect>();
    output->SetWrapValue(true);
    engine::scene::GameObject& badge =
        CreateRectChild(friendship, "RewardsBadge", {{1, 1}, {1, 1}, {0, 1}, {10, 0}, {200, 30}});
    CreateLabel(badge, "Label", "Reward waiting", 24, RectPlacement::Stretch());
    badge.SetActive(false);
    // On the bar's object rather than the badge, so hiding the badge does not switch the indicator
    // off.
    auto& indicator = friendship.AddComponent<game::MainMenuRewardsIndicator>();
    indicator.SetIndicator(&badge);
    auto& view = friendship.AddComponent<game::AiNpcChatRelationshipLevelProgressView>();
    view.SetSource(&chat);
    view.SetOutput(output);
    view.SetAnimator(&friendship.AddComponent<engine::animation::Animator>());
    view.SetRewardsIndicator(&indicator);
    BindClick(tap, view, &game::AiNpcChatRelationshipLevelProgressView::GoToRewardsScreen);
}

// ---- Gifting ----

void BuildGiftMessage(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    auto& layout = root.AddComponent<engine::ui::LayoutElement>();
    // Leaves 10 units above and below the icon of 140 when the row is given only its minimum
    // height.
    layout.SetMinHeight(160.0f);
    engine::scene::GameObject& icon =
        CreateRectChild(root, "Icon", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {140, 140}});
    auto& image = icon.AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    root.AddComponent<game::AiNpcChatGiftMessageView>().SetIcon(&image);
}

// The gift button above the options and, in the options area, the gift panel "GiftPanel": the held gifts
// ("Items", first page "Gift"), the send button "SendGift" (shown while gifts are held) and the shop offer
// "ShopRedirect" (its "ShopButton" opens the shop's gift page) when none are.
game::GiftingController& BuildGifting(engine::scene::GameObject& root) {
    // Options, Footer and Transcript are looked up by name here together with their components,
    // which is why BuildChatView calls this last.
    engine::scene::GameObject& options = *root.FindChild("Options");
    // The options band ends at 180 + 360 = 540, so the button starts 20 above it.
    engine::ui::Button& giftButton =
        CreateButton(root, "GiftButton", {{1, 0}, {1, 0}, {1, 0}, {-20, 560}, {200, 80}}, "Gift");
    engine::scene::GameObject& openMark =
        CreateRectChild(giftButton.GetGameObject(), "Open", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8}});
    openMark.AddComponent<engine::ui::Image>().SetRaycastTarget(false);

    engine::scene::GameObject& panel = CreateRectChild(options, "GiftPanel", Band(0, 360));
    panel.AddComponent<engine::ui::Image>();
    // The list is 100 shorter than the 360 high panel and shifted up by 50, so it spans 100 to 360
    // and leaves room for the 90 high row below.
    game::ItemListView& list =
        BuildItemListView(panel, "Items", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 50}, {0, -100}},
                          {{game::ShopProductType::Item, game::ItemType::Gift, "Gift"}});
    auto& source = panel.AddComponent<game::InventoryListView>();
    source.SetItemListView(&list);
    // Has to equal the page name given to the list above, or it would name a page the list does
    // not have.
    source.SetDefaultPage("Gift");
    engine::ui::Button& send = CreateButton(panel, "SendGift", Band(0, 90), "Give gift");
    // Uses the same band as the send button, since only one of the two is meant to show at a time.
    engine::scene::GameObject& redirect = CreateRectChild(panel, "ShopRedirect", Band(0, 90));
    engine::ui::Button& shopButton =
        CreateButton(redirect, "ShopButton", RectPlacement::Stretch(), "No gifts yet: visit the shop");
    auto& shopRedirect = panel.AddComponent<game::InventoryShopRedirect>();
    shopRedirect.SetItemListView(&list);
    shopRedirect.SetShopRedirectOverlay(&redirect);
    shopRedirect.SetGiftButton(&send.GetGameObject());
    shopRedirect.SetRedirectPage(game::ItemType::Gift);
    BindClick(shopButton, shopRedirect, &game::InventoryShopRedirect::ShopButtonPressed);
    panel.SetActive(false);

    // On the root, so the controller stays active for the gift button while the panel is hidden.
    auto& gifting = root.AddComponent<game::GiftingController>();
    gifting.SetChatContent(root.FindChild("Transcript"));
    gifting.SetRebuildRect(root.GetComponent<engine::ui::RectTransform>());
    gifting.SetButton(&giftButton);
    gifting.SetItemListView(&list);
    gifting.SetChatOptionContentView(options.GetComponent<game::ChatOptionsContentView>());
    gifting.SetGiftingSelectedObject(&openMark);
    gifting.SetErrorPopUp(ErrorPopUpTemplateName);
    gifting.SetHeader("The gift did not arrive");
    gifting.SetDescription("Your gift is back in your inventory. Try again?");
    BindClick(send, gifting, &game::GiftingController::SendGift);
    // The options view was made before the gifting existed, so its gift side is filled in here. It
    // then knows both contents of the band, quick replies and gifts.
    options.GetComponent<game::ChatOptionsContentView>()->SetGiftContent(&panel);
    options.GetComponent<game::ChatOptionsContentView>()->SetGiftingController(&gifting);

    engine::scene::GameObject& input = *root.FindChild("Footer")->FindChild("Input");
    auto& closeOnInput = input.AddComponent<game::NpcChatCloseGiftingWhenInputSelected>();
    closeOnInput.SetInputField(input.GetComponent<engine::ui::InputField>());
    closeOnInput.SetGiftingController(&gifting);
    // The transcript's controller and the chat component also predate the gifting, so they receive
    // it now.
    root.FindChild("Transcript")
        ->GetComponent<game::AiNpcChatContentController>()
        ->SetGiftingController(&gifting);
    root.GetComponent<game::NpcChatComponent>()->SetGiftingController(&gifting);
    return gifting;
}

// Sets up the whole screen, and the order matters: the chat component must exist before the status
// bars and the gifting, which use it, and each lookup by name needs its section built first.
void BuildChatView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::Chat, game::UiTransitionType::None,
                {game::UiOverlayElementType::TopButtons, game::UiOverlayElementType::Currency});
    auto& chat = root.AddComponent<game::NpcChatComponent>();
    chat.ManagesChatExperiencePoints = true;

    engine::ui::Label& level =
        CreateLabel(root, "FriendshipLevel", "", 40, {{0, 1}, {0, 1}, {0, 1}, {40, -230}, {400, 60}},
                    engine::ui::Label::Alignment::Left);
    auto& levelDisplay = level.GetGameObject().AddComponent<game::NpcChatRelationshipTextDisplay>();
    levelDisplay.SetSource(&chat);
    levelDisplay.SetLabels(&level, nullptr, nullptr);
    AddSwitchScreenButton(root, "RewardsButton", "RewardsGameScreen",
                          {{1, 1}, {1, 1}, {1, 1}, {-40, -220}, {300, 80}}, "Rewards");

    BuildTranscript(root);
    AddTutorialTooltipLocation(*root.FindChild("Transcript"),
                               game::TutorialTooltipLocationType::NpcMessageGeneral);
    BuildOptions(root);
    BuildFooter(root);
    BuildStatusBars(root, chat);
    BuildKeyboardLayout(root);
    BuildGifting(root);
}

} // namespace

std::vector<std::string> AiNpcChatQuickReplies() {
    return {"How are you feeling today?", "Tell me something fun!", "What should we do together?"};
}

// Has to run before a chat view is created: the view refers to the bubble, bar and gift message
// templates by name, and its gift panel holds an item list.
void RegisterAiNpcChatTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(AiNpcChatViewTemplateName, &BuildChatView);
    registry.Register(AiNpcChatMessageTemplateName, &BuildMessage);
    registry.Register(VoiceNoteBarTemplateName, &BuildVoiceNoteBar);
    registry.Register(AiNpcChatGiftMessageTemplateName, &BuildGiftMessage);
    RegisterItemListTemplates(registry);
}

// The element type has to match the one BuildChatView passes to AddRootView; both are Chat.
game::UiObjectTemplate AiNpcChatUiObjectTemplate() {
    return {AiNpcChatViewTemplateName, game::UiElementType::Chat, game::UiCanvasType::Default};
}

} // namespace scene
