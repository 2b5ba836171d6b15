/*
 * Builds the live-talk screen from code and offers it as a template. The builder adds a root view,
 * a scale component and an audio source, lays out a subtitle and a hold button under one child,
 * then hands them all to a SpeechToTextView on the root. Pressing the button starts transcription
 * through that component and releasing it stops it. Registration and the UI entry share one
 * template name, so the two must stay in step.
 */
#include "scene/AiNpcChat/LiveTalkTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "game/AiNpcChat/SpeechToText/SpeechToTextView.h"
#include "game/UI/Helpers/UIScaleComponent.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

// The longest subtitle page, in characters.
constexpr int MaxDisplayedCharacters = 80;

void BuildLiveTalkView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::LiveTalk, game::UiTransitionType::FadeIn);
    auto& scale = root.AddComponent<game::UIScaleComponent>();
    auto& audio = root.AddComponent<engine::audio::AudioSource>();

    engine::scene::GameObject& view = CreateRectChild(root, "View", RectPlacement::Stretch());
    engine::ui::Label& subtitle =
        CreateLabel(view, "NpcResponse", "", 40, RectPlacement::Centered({900, 240}, {0, 300}));
    subtitle.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    engine::ui::Button& hold =
        CreateButton(view, "HoldButton", RectPlacement::Centered({500, 140}, {0, -600}), "Hold To Talk");
    // The caption is found by name, so this relies on CreateButton giving the button a child
    // called "Label".
    auto* label = hold.GetGameObject().FindChild("Label")->GetComponent<engine::ui::Label>();
    auto& trigger = hold.GetGameObject().AddComponent<engine::ui::EventTrigger>();

    auto& liveTalk = root.AddComponent<game::SpeechToTextView>();
    liveTalk.SetView(&view);
    liveTalk.SetHoldButton(&hold, label);
    liveTalk.SetNpcResponseText(&subtitle);
    liveTalk.SetAudioSource(&audio);
    liveTalk.SetUiScaleComponent(&scale);
    liveTalk.SetMaxDisplayedCharacters(MaxDisplayedCharacters);
    // The callbacks hold a handle rather than a reference to the component. Get() is tested on
    // each event, so a press or release that finds no target does nothing.
    engine::scene::Handle<game::SpeechToTextView> handle(liveTalk);
    trigger.PointerDown().Subscribe([handle](engine::ui::EventTrigger*, const engine::ui::PointerEventData&) {
        if (auto* target = handle.Get()) {
            target->StartTranscribingFromMicrophone();
        }
    });
    trigger.PointerUp().Subscribe([handle](engine::ui::EventTrigger*, const engine::ui::PointerEventData&) {
        if (auto* target = handle.Get()) {
            target->StopTranscribingFromMicrophone();
        }
    });
}

} // namespace

void RegisterLiveTalkTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(LiveTalkViewTemplateName, &BuildLiveTalkView);
}

// The element type here matches the one passed to AddRootView; change both together.
game::UiObjectTemplate LiveTalkUiObjectTemplate() {
    return {LiveTalkViewTemplateName, game::UiElementType::LiveTalk, game::UiCanvasType::Default};
}

} // namespace scene
