/*
 * Drives the emotion controller of a companion model and checks which idle, mood and one-shot
 * reaction it plays. Player data, a tutorial id, chat replies, care actions and the debug trigger
 * are the inputs; the animator's state and parameters, the eyes and the particles are the outputs.
 * Idles follow the current state as frames pass, while reactions start from events and give way to
 * the idle when they end. The fixture supplies presets, services and one model at a time, so a
 * test normally fetches a player, calls Build, raises an event and then steps the loop. Two
 * further tests cover the lookup tables and the clip lengths used for care actions.
 */
#include "game/NpcVisual/Expressions/NpcEmotionController.h"
#include "engine/animation/Animator.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/NpcVisual/Expressions/NpcEmotionExtensions.h"
#include "game/NpcVisual/Expressions/NpcFaceAnimationInfoProvider.h"
#include "game/NpcVisual/Expressions/NpcGenericAnimationInfoProvider.h"
#include "game/NpcVisual/Expressions/NpcReactionAnimations.h"
#include "game/NpcVisual/NpcFaceAnimator.h"
#include "game/NpcVisual/NpcModel.h"
#include "game/NpcVisual/NpcParticle.h"
#include "scene/Companions/CompanionSceneObjects.h"
#include "scene/Companions/NpcModelTemplates.h"
#include "scene/ContentRecords.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/game/support/ChatServices.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace testsupport;
using game::EmotionType;
using game::MoodType;
using game::NpcCharacterAnimation;
using game::NpcChecklistAction;

namespace {

// Anchored to the source directory given by the build, so the tests do not depend on the directory
// they are run from.
const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";
// One step at 60 frames a second. The limits passed to StepUntil follow from it: 600 steps are 10
// seconds and 60 steps are 1 second.
constexpr float Frame = 1.0f / 60.0f;

// Lets a test choose the running tutorial by assigning Id, where an empty string means none runs.
// The base constructor is inherited, so the real dependencies must still be supplied.
class ScriptedTutorial : public game::TutorialController {
public:
    using TutorialController::TutorialController;
    std::string Id;
    const std::string& CurrentTutorialId() const override { return Id; }
};

// A player with npc-a selected, its happiness, hunger (0 is fed) and sickness (sad for years).
std::string CarePlayer(int happiness, int hunger, bool sick) {
    // Happiness and hunger are inserted as plain numbers. The year 2000 makes the companion long
    // since sick, and the year 0001 stands for no sad date at all.
    return R"({"NpcData":{"Collection":{},"SelectedNpcId":"npc-a"},)"
           R"("NpcDataNew":{"NpcSpecificData":{"npc-a":{"NpcChecklist":{"CycleStartTime":"2024-03-10T09:00:00Z",)"
           R"("Hunger":)" +
           std::to_string(hunger) + R"(,"Exercise":0,"Clean":0,"Pet":0},"HappinessData":{"HappinessLevel":)" +
           std::to_string(happiness) + R"(},"SicknessData":{"SadDateStartUTC":")" +
           (sick ? "2000-01-01T00:00:00Z" : "0001-01-01T00:00:00Z") + R"("}}}}})";
}

// Companion models with the emotion controller, the face and an animator playing the sample companions'
// controller, over the chat and caring services of the fixture. The presets: a reaction for every emotion
// the tables use (Nervous plays Fearful; None has none), "Laughing" and the sick idle with particles, and
// the moods None, Happy (with a looping particle) and Sad.
class NpcEmotionControllerTest : public ChatServicesTest {
protected:
    NpcEmotionControllerTest() {
        using E = EmotionType;
        using A = NpcCharacterAnimation;
        auto reaction = [](E emotion, A animation, std::string particle = {}) {
            return std::make_shared<const game::NpcEmotionPresetScriptableObject>(emotion, animation,
                                                                                  particle);
        };
        auto mood = [](MoodType type, E emotion, A animation, std::string particle = {}) {
            return std::make_shared<const game::NpcMoodPresetScriptableObject>(type, emotion, animation,
                                                                               particle);
        };
        // The preset provider lives on a scene object, so the scene owns it and the fixture keeps
        // only a plain pointer.
        engine::scene::GameObject& content = Content.Scene.CreateObject("Presets");
        presets = &content.AddComponent<game::NpcAnimationPresetProvider>();
        presets->SetPresets(
            {reaction(E::Laughing, A::Laughing, "Particle_Notes"),
             reaction(E::HappyReaction, A::HappyReaction), reaction(E::IdleDance1, A::NorthernDance),
             reaction(E::IdleDance2, A::RumbaDance), reaction(E::Joy, A::Excited),
             reaction(E::Angry, A::Angry), reaction(E::Whatever, A::Whatever),
             reaction(E::Thankful, A::Thankful), reaction(E::Curious, A::Thinking),
             reaction(E::Agreeing, A::HeadNod), reaction(E::Gossiping, A::Talking),
             reaction(E::Eating, A::Eat), reaction(E::Exercising, A::Exercise), reaction(E::Petting, A::Pet),
             reaction(E::Cleaning, A::Clean), reaction(E::Hungry, A::Hungry),
             reaction(E::Nervous, A::Fearful), reaction(E::Sick, A::Sick, "Particle_SickCloud")},
            {mood(MoodType::None, E::Neutral, A::None),
             mood(MoodType::Happy, E::Joy, A::HappyIdle, "Particle_HappyGlow"),
             mood(MoodType::Sad, E::Sorrow, A::Sad)});
        // Read from the content folder, so state names and clip lengths are those of the actual
        // controller. Renaming a state there breaks the string comparisons below, while lengths
        // are always asked of the controller and never written as numbers.
        animatorController = engine::animation::AnimatorController::FromJson(
            scene::ReadContentText(ContentRoot, scene::CompanionAnimatorAddress));

        container.Bind<game::NpcAnimationPresetProvider>().FromInstance(presets);
        container.Bind<game::TutorialController>().FromInstance(&tutorial);
        container.Bind<game::CaringProvider>().FromInstance(Caring);
        container.Bind<game::NpcSelectionServices>().FromInstance(Selection);
        container.Bind<game::AiNpcChatMessagingService>().FromInstance(Messaging);
        container.Bind<game::DebugAnimationServices>().FromInstance(debug);
        container.Bind<engine::TweenManager>().FromInstance(tweens);
        container.SetScene(&Content.Scene);
        container.Run();
        scene::RegisterNpcParticleTemplates(Content.Scene.Templates());
        // The builder reads modelNpcId when the template is instantiated, not when it is
        // registered, so Build must set that member first.
        Content.Scene.Templates().Register("Model", [this](engine::scene::GameObject& root) {
            auto& info = root.AddComponent<game::NpcInfoProvider>();
            info.SetNpcScriptableObject(Content.Definitions->GetNpcScriptableObject(modelNpcId));
            auto renderer = [&](const char* name) -> engine::render::Renderer& {
                return root.GetScene().CreateObject(name, &root).AddComponent<engine::render::Renderer>();
            };
            auto& model = root.AddComponent<game::NpcModel>();
            model.SetFaceRenderers(&renderer("Eyes"), &renderer("BlinkingEyes"), &renderer("Mouth"));
            auto& animator = root.AddComponent<engine::animation::Animator>();
            animator.SetController(animatorController);
            auto& face = root.AddComponent<game::NpcFaceAnimator>();
            face.SetNpcModel(&model);
            auto& emotions = root.AddComponent<game::NpcEmotionController>();
            emotions.SetParts(&root.GetScene().CreateObject("Particles", &root), &animator, &face, &info);
            // Equal bounds take the randomness out of the interval: it is 5 seconds each time,
            // which the hungry test relies on.
            emotions.SetRandomAnimationIntervals(5.0f, 5.0f);
            model.SetControllers(nullptr, &emotions);
        });
    }

    // The model and its particles go before the services and tweens they use.
    ~NpcEmotionControllerTest() override {
        // The scene belongs to the base fixture and outlives the members declared here, so a model
        // left in it would refer to a debug service, tweens and a container that are already gone.
        if (model) {
            Content.Scene.DestroyImmediate(*model);
        }
    }

    // A model of the companion with its automatic emotions on, after one frame.
    game::NpcEmotionController& Build(const std::string& npcId = NpcA) {
        // Only one model exists at a time; otherwise two controllers would answer the same events.
        // A controller reference from an earlier Build is invalid after this.
        if (model) {
            Content.Scene.DestroyImmediate(*model);
        }
        modelNpcId = npcId;
        model = &container.InstantiateTemplate("Model");
        game::NpcEmotionController& emotions = Emotions();
        emotions.EnableAutomatedEmotions();
        // One frame lets the controller choose its idle, so tests can check it directly after
        // Build. It also means the model is one Frame old when it is returned.
        Loop.Step(Frame);
        return emotions;
    }
    // Needs an earlier Build, as model is null until then.
    game::NpcEmotionController& Emotions() const {
        return *model->GetComponent<game::NpcEmotionController>();
    }
    engine::animation::Animator& Animator() const {
        return *model->GetComponent<engine::animation::Animator>();
    }
    // The "Eyes" object is active while an eye animation plays, so its own flag is enough to tell.
    bool EyesAnimated() const { return model->FindChild("Eyes")->IsActiveSelf(); }
    // The state the animator next leaves "breathing" for (a reaction waits for "breathing" first).
    std::string PlayingState() {
        // The result of the wait is not checked. After 10 seconds without a change this returns
        // the breathing state's name, and the caller's comparison then fails.
        Loop.StepUntil([&] { return !Animator().IsInState(game::NpcReactionAnimations::BreathingState); },
                       600, Frame);
        return Animator().GetCurrentStateName();
    }
    // Steps until the reaction in progress has ended and the animator is back in "breathing".
    void FinishReaction() {
        // Two waits are needed, because the end of the controller's reaction and the animator's
        // return to its resting state are separate conditions. A failed assertion leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(Loop.StepUntil([&] { return !Emotions().IsOneShotAnimationPlaying(); }, 600, Frame));
        ASSERT_TRUE(Loop.StepUntil(
            [&] { return Animator().IsInState(game::NpcReactionAnimations::BreathingState); }, 60, Frame));
    }
    // Raises the received event directly, with no chat request. A missing emotion leaves the
    // variable out altogether, while an empty string sends a variable with an empty value; the
    // tests use both.
    void Reply(const std::string& npcId, std::optional<std::string> emotion, bool sick = false) {
        game::AiNpcMessageReceivedArgs args;
        args.NpcId = npcId;
        args.IsSick = sick;
        if (emotion) {
            args.Response.Variables["npc_emotion"] = game::Variable("npc_emotion", "string", emotion);
        }
        Messaging.AiNpcMessageReceivedEvent().Raise(&Messaging, args);
    }

    game::NpcAnimationPresetProvider* presets = nullptr;
    std::shared_ptr<engine::animation::AnimatorController> animatorController;
    sdk::FakeFacebookSdk facebook;
    engine::MemoryPreferences preferences;
    // Declared after facebook and preferences because it takes both in its constructor, and
    // members are built in order of declaration.
    ScriptedTutorial tutorial{Mixpanel,   Endpoints.SetTutorialDataStatus, Provider, Endpoints.Auth, facebook,
                              preferences};
    game::DebugAnimationServices debug;
    engine::TweenManager tweens{Loop};
    engine::di::Container container{&Loop};
    std::string modelNpcId = NpcA;
    engine::scene::GameObject* model = nullptr;
};

// One player state and the idle expected from it. An empty Mood means that no mood plays at all,
// which differs from MoodType::None, the mood of the middle happiness range.
struct IdleRow {
    const char* Name;
    bool Tutorial;
    bool Sick;
    int Happiness;
    NpcCharacterAnimation Idle;
    std::optional<MoodType> Mood;
    bool EyesAnimated;
};

TEST_F(NpcEmotionControllerTest, TheIdleFollowsTheTutorialTheSicknessAndTheHappiness) {
    using A = NpcCharacterAnimation;
    // The tutorial wins over sickness, and sickness over happiness: the first row is sick with
    // happiness 90 and still has no idle. The last four rows fix the limits, so 71 and above is
    // Happy, 30 to 70 is None, and 29 and below is Sad.
    const std::vector<IdleRow> rows{
        {"a tutorial runs", true, true, 90, A::None, std::nullopt, false},
        {"sick", false, true, 90, A::Sick, std::nullopt, true},
        {"happiness 71", false, false, 71, A::HappyIdle, MoodType::Happy, false},
        {"happiness 70", false, false, 70, A::None, MoodType::None, false},
        {"happiness 30", false, false, 30, A::None, MoodType::None, false},
        {"happiness 29", false, false, 29, A::Sad, MoodType::Sad, false},
    };
    for (const IdleRow& row : rows) {
        SCOPED_TRACE(row.Name);
        tutorial.Id = row.Tutorial ? "intro" : "";
        FetchWith(ChatCaringConfig, CarePlayer(row.Happiness, 0, row.Sick));
        game::NpcEmotionController& emotions = Build();
        EXPECT_EQ(emotions.IsTutorialStateActive(), row.Tutorial);
        EXPECT_EQ(emotions.IsSickPlaying(), row.Sick && !row.Tutorial);
        EXPECT_EQ(emotions.IdleAnimationType(), row.Idle);
        EXPECT_EQ(emotions.MoodTypePlaying(), row.Mood);
        EXPECT_EQ(EyesAnimated(), row.EyesAnimated);
        // The None idle is skipped, as there is no parameter to expect for it.
        if (row.Idle != A::None) {
            EXPECT_TRUE(Animator().GetBool(game::NpcReactionAnimations::GetAnimationName(row.Idle)));
        }
    }

    // Changes of state replace the idle: its parameter, its particle.
    tutorial.Id.clear();
    FetchWith(ChatCaringConfig, CarePlayer(90, 0, false));
    game::NpcEmotionController& emotions = Build();
    ASSERT_NE(emotions.IdleParticle(), nullptr);
    EXPECT_EQ(emotions.IdleParticle()->GetName(), "Particle_HappyGlow");
    // The player changes while the model is alive, and a single frame must be enough to clear the
    // old parameter, set the new one and swap the particle.
    FetchWith(ChatCaringConfig, CarePlayer(90, 0, true));
    Loop.Step(Frame);
    EXPECT_FALSE(Animator().GetBool("happyIdle"));
    EXPECT_TRUE(Animator().GetBool("sickIdle"));
    // Asserted first, because the next line follows the pointer.
    ASSERT_NE(emotions.IdleParticle(), nullptr);
    EXPECT_EQ(emotions.IdleParticle()->GetName(), "Particle_SickCloud");
    // Assigning Id raises no event, so the controller can only notice the tutorial by reading the
    // id during the step.
    tutorial.Id = "intro";
    Loop.Step(Frame);
    EXPECT_FALSE(Animator().GetBool("sickIdle"));
    EXPECT_EQ(emotions.IdleParticle(), nullptr);
}

TEST(NpcEmotionTablesTest, RepliesAndCareActionsPickTheirReactions) {
    using E = EmotionType;
    // Matching is exact, including case: "Laughing" has a reaction, while "laughing", an empty
    // text and an unlisted word all give None.
    const std::vector<std::pair<std::string, std::set<E>>> replies{
        {"Happy", {E::HappyReaction, E::IdleDance1, E::IdleDance2, E::Joy}},
        {"Angry", {E::Angry, E::Whatever}},
        {"Sad", {E::Whatever}},
        {"Neutral", {E::Thankful, E::Curious, E::Agreeing, E::Gossiping}},
        {"Curious", {E::Curious, E::Gossiping}},
        {"Laughing", {E::Laughing}},
        {"laughing", {E::None}},
        {"", {E::None}},
        {"Surprised", {E::None}},
    };
    // A fixed seed makes the draws the same on every run, so the test cannot fail by chance now
    // and then.
    engine::Random::SetSeed(7);
    for (const auto& [text, candidates] : replies) {
        SCOPED_TRACE(text);
        std::set<E> drawn;
        // If four candidates are equally likely, the chance that 64 draws miss one of them is
        // about 4 × 0.75^64, or 4 in 100 million. Comparing whole sets also catches a candidate
        // that should not be there.
        for (int i = 0; i < 64; ++i) {
            drawn.insert(game::NpcEmotionExtensions::GetNpcMessageReactionEmotion(text));
        }
        EXPECT_EQ(drawn, candidates) << "every candidate, and only those, is drawn";
    }
    EXPECT_EQ(game::NpcEmotionExtensions::GetChecklistActionEmotion(NpcChecklistAction::Feed), E::Eating);
    EXPECT_EQ(game::NpcEmotionExtensions::GetChecklistActionEmotion(NpcChecklistAction::Exercise),
              E::Exercising);
    EXPECT_EQ(game::NpcEmotionExtensions::GetChecklistActionEmotion(NpcChecklistAction::Pet), E::Petting);
    EXPECT_EQ(game::NpcEmotionExtensions::GetChecklistActionEmotion(NpcChecklistAction::Clean), E::Cleaning);
    // A value outside the mapped actions must fall back to None.
    EXPECT_EQ(game::NpcEmotionExtensions::GetChecklistActionEmotion(static_cast<NpcChecklistAction>(9)),
              E::None);

    // Collects every emotion whose table entry animates the eyes, so adding or removing one in the
    // table also means changing the set below.
    std::set<E> animatedEyes;
    for (const auto& [emotion, info] : game::NpcFaceAnimationInfoProvider::DefaultReactionInfo()) {
        if (info.HasEyeAnimation) {
            animatedEyes.insert(emotion);
        }
    }
    EXPECT_EQ(animatedEyes, (std::set<E>{E::Curious, E::Eating, E::Cleaning, E::Petting, E::Exercising,
                                         E::Sick, E::Hungry, E::HappyReaction}));
    EXPECT_FALSE(game::NpcFaceAnimationInfoProvider::GetReactionInfo(E::Neutral).HasEyeAnimation);
}

TEST_F(NpcEmotionControllerTest, RepliesOfTheSelectedCompanionCareActionsAndTheDebugTriggerPlayReactions) {
    // Happiness 50 lies in the middle range, so neither a happy nor a sad idle mixes with the
    // reactions under test.
    FetchWith(ChatCaringConfig, CarePlayer(50, 0, false));
    game::NpcEmotionController& emotions = Build();

    Reply(NpcA, "Laughing");
    // Checked without a step in between: the reaction counts as playing as soon as the event is
    // raised. The later checks that nothing plays rely on this too.
    EXPECT_TRUE(emotions.IsOneShotAnimationPlaying());
    ASSERT_NE(emotions.OneShotParticle(), nullptr);
    EXPECT_EQ(emotions.IdleAnimationType(), NpcCharacterAnimation::None);
    const double started = Loop.Time().Time();
    EXPECT_EQ(PlayingState(), "laughing");
    ASSERT_TRUE(Loop.StepUntil([&] { return !emotions.IsOneShotAnimationPlaying(); }, 600, Frame));
    // The flag must last as long as the clip, with two frames of tolerance, about 0.033 seconds,
    // because time advances only in whole frames.
    EXPECT_NEAR(Loop.Time().Time() - started, animatorController->GetClipLength("laughing"), 2 * Frame);
    EXPECT_EQ(emotions.OneShotParticle(), nullptr);
    FinishReaction();
    // One more frame after the animator is back gives the controller the chance to choose its mood
    // again.
    Loop.Step(Frame);
    EXPECT_EQ(emotions.MoodTypePlaying(), MoodType::None) << "the mood comes back after the reaction";

    // Nothing for another companion's reply, a sick one, or one without an emotion.
    Reply(NpcB, "Laughing");
    Reply(NpcA, "Laughing", true);
    Reply(NpcA, std::nullopt);
    Reply(NpcA, "");
    EXPECT_FALSE(emotions.IsOneShotAnimationPlaying());
    {
        // The lower-case word maps to None, which has no reaction preset, so the lookup ends in a
        // warning instead of a reaction. The inner block keeps the capture to this one reply.
        engine::ScopedLogCapture capture;
        Reply(NpcA, "laughing");
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "NpcAnimationPreset is null"));
        EXPECT_FALSE(emotions.IsOneShotAnimationPlaying());
    }

    Caring.ChecklistActionProgressedEvent().Raise(&Caring, NpcChecklistAction::Feed);
    // A care action takes the same way as a reply: Feed gives Eating, whose preset plays the
    // "eating" state.
    EXPECT_EQ(PlayingState(), "eating");
    EXPECT_TRUE(EyesAnimated()) << "eating animates the eyes";
    FinishReaction();
    EXPECT_FALSE(EyesAnimated());

    debug.DebugTriggerAnimation(EmotionType::Nervous);
    // Nervous plays Fearful, which falls back to the breathing trigger. PlayingState would be no
    // help here, as it waits for a state other than breathing, so the trigger is watched frame by
    // frame.
    EXPECT_TRUE(Loop.StepUntil([&] { return Animator().IsTriggerSet("isBreathing"); }, 60, Frame))
        << "Fearful has no parameter of its own";
    FinishReaction();

    // Turned off, the model plays nothing.
    emotions.DisableAutomatedEmotions();
    // The events are still raised after automatic emotions are turned off; it is the controller
    // that must ignore them.
    Caring.ChecklistActionProgressedEvent().Raise(&Caring, NpcChecklistAction::Pet);
    debug.DebugTriggerAnimation(EmotionType::Laughing);
    EXPECT_FALSE(emotions.IsOneShotAnimationPlaying());
}

TEST_F(NpcEmotionControllerTest, OfTwoQuickReactionsOnlyTheSecondPlays) {
    FetchWith(ChatCaringConfig, CarePlayer(50, 0, false));
    game::NpcEmotionController& emotions = Build();
    // Set on the animator directly, past the emotion controller, so the animator is busy while the
    // controller has no reaction of its own. Both reactions below must then wait for the nod to
    // end.
    Animator().SetTrigger("headNod");
    EXPECT_EQ(PlayingState(), "headNod");

    Caring.ChecklistActionProgressedEvent().Raise(&Caring, NpcChecklistAction::Clean);
    Caring.ChecklistActionProgressedEvent().Raise(&Caring, NpcChecklistAction::Exercise);
    ASSERT_TRUE(Loop.StepUntil([&] { return Animator().GetCurrentStateName() != "headNod"; }, 600, Frame));
    // Had the first reaction stayed queued, "cleaning" would be the state found here.
    EXPECT_EQ(PlayingState(), "exercise");
    FinishReaction();
    EXPECT_FALSE(emotions.IsOneShotAnimationPlaying());
}

TEST_F(NpcEmotionControllerTest, AnUnfedCompanionShowsTheHungryReactionOnceEveryInterval) {
    // Built with no player fetched, so hunger is unknown. Six seconds exceed the 5-second
    // interval, so a reaction that ignored the missing data would have shown by then.
    game::NpcEmotionController& unfedBeforeData = Build();
    Loop.StepSeconds(6, Frame);
    EXPECT_FALSE(unfedBeforeData.IsOneShotAnimationPlaying()) << "no checklist before the player's data";

    FetchWith(ChatCaringConfig, CarePlayer(50, 1, false));
    game::NpcEmotionController& emotions = Build();
    // Build has already stepped one frame, so that frame is taken off to get the moment of
    // creation.
    const double created = Loop.Time().Time() - Frame;
    // Stops just short of the interval to show that the reaction does not come early; the next
    // wait then allows at most 1 more second.
    Loop.StepSeconds(4.9, Frame);
    EXPECT_FALSE(emotions.IsOneShotAnimationPlaying());
    ASSERT_TRUE(Loop.StepUntil([&] { return emotions.IsOneShotAnimationPlaying(); }, 60, Frame));
    EXPECT_NEAR(Loop.Time().Time() - created, 5.0, 2 * Frame);
    EXPECT_EQ(PlayingState(), "hungry");
    // Showing the reaction also plans the next one, a full interval ahead.
    EXPECT_NEAR(emotions.HungryAnimationNextTime(), Loop.Time().Time() + 5.0, 2 * Frame);
    FinishReaction();

    // Hunger drops to 0 under a living model. Waiting 6 seconds passes the planned time, so the
    // hunger must be checked again at that moment and not only when the time is set.
    FetchWith(ChatCaringConfig, CarePlayer(50, 0, false));
    Loop.StepSeconds(6, Frame);
    EXPECT_FALSE(emotions.IsOneShotAnimationPlaying()) << "a fed companion is not hungry";
}

TEST_F(NpcEmotionControllerTest, TheCareLockTimeIsTheLengthOfTheActionsClip) {
    game::NpcGenericAnimationInfoProvider info(*presets);
    // Without an animator controller the length is 0, so a caller gets no lock time rather than a
    // failure.
    EXPECT_EQ(info.GetAnimationClipLength(NpcChecklistAction::Feed), 0.0f) << "no controller yet";
    info.SetAnimatorController(animatorController);
    // The length comes by way of the action's emotion and that emotion's preset: Feed, Eating,
    // Eat, and finally the "eating" clip.
    EXPECT_EQ(info.GetAnimationClipLength(NpcChecklistAction::Feed),
              animatorController->GetClipLength("eating"));
    EXPECT_EQ(info.GetAnimationClipLength(NpcChecklistAction::Clean),
              animatorController->GetClipLength("cleaning"));
    EXPECT_GT(info.GetAnimationClipLength(NpcChecklistAction::Pet), 0.0f);
    // An action outside the table has no emotion and therefore no preset, and gives 0 even though
    // the controller is set.
    EXPECT_EQ(info.GetAnimationClipLength(static_cast<NpcChecklistAction>(4)), 0.0f);
    // Emptying the provider changes the answer of an info object made earlier, so the presets are
    // looked up at each call and not copied at construction.
    presets->SetPresets({}, {});
    EXPECT_EQ(info.GetAnimationClipLength(NpcChecklistAction::Feed), 0.0f) << "no preset, no clip";
}

} // namespace
