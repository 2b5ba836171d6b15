/*
 * Drives a companion model's Animator, face and particles from two sources: an idle chosen every
 * frame and one-shot reactions started by events. Update calls RefreshIdle, which applies a preset
 * only when the chosen state changes, using the playing fields as its memory. Event handlers go
 * through PlayOneShot, which clears the sick and mood memory and starts RunOneShot as a coroutine.
 * While _isOneShotAnimationPlaying is set the idle is not refreshed; afterwards the cleared memory
 * makes the sick or mood idle apply again. Injection has to come before any of this, since the
 * services are used without null checks.
 */
#include "game/NpcVisual/Expressions/NpcEmotionController.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "game/NpcVisual/Expressions/NpcEmotionExtensions.h"
#include "game/NpcVisual/Expressions/NpcReactionAnimations.h"

#include <exception>

namespace game {

namespace {

constexpr const char* EmotionVariable = "npc_emotion";
// Both limits are exclusive: 71 is happy and 29 is sad, while 70 and 30 still count as neutral.
constexpr int HappyAbove = 70;
constexpr int SadBelow = 30;

} // namespace

// The parts are kept as handles, and the animator, face and info are fetched and null-checked at
// each use, so a model may lack them.
void NpcEmotionController::SetParts(engine::scene::GameObject* particleParent,
                                    engine::animation::Animator* animator, NpcFaceAnimator* npcFaceAnimator,
                                    NpcInfoProvider* npcInfoProvider) {
    _particleParent = particleParent;
    _animator = animator;
    _npcFaceAnimator = npcFaceAnimator;
    _npcInfoProvider = npcInfoProvider;
}

void NpcEmotionController::Inject(engine::di::Injector& injector) {
    // Kept beyond injection because SpawnParticle instantiates particle templates through it.
    _container = &injector.GetContainer();
    _npcAnimationPresetProvider = injector.Resolve<NpcAnimationPresetProvider>();
    _tutorialController = injector.Resolve<TutorialController>();
    _caringProvider = injector.Resolve<CaringProvider>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _messagingService = injector.Resolve<AiNpcChatMessagingService>();
    _debugAnimationServices = injector.Resolve<DebugAnimationServices>();
}

void NpcEmotionController::OnInjected() {
    // With the default intervals, a start at 100 s gives a first hungry reaction no earlier than
    // 120 to 130 s. Left at 0, the time would count as already passed.
    _hungryAnimationNextTime = Now() + RandomInterval();
}

void NpcEmotionController::EnableAutomatedEmotions() {
    _automatedEmotionsEnabled = true;
    _messageReceived = _messagingService->AiNpcMessageReceivedEvent().Subscribe(
        this, &NpcEmotionController::OnMessageReceived);
    _checklistActionProgressed = _caringProvider->ChecklistActionProgressedEvent().Subscribe(
        this, &NpcEmotionController::OnChecklistActionProgressed);
    _debugTrigger = _debugAnimationServices->TriggerReactionAnimationEvent().Subscribe(
        this, &NpcEmotionController::OnDebugTrigger);
}

// Only stops further refreshes and events; an idle already applied and a reaction already running
// are left as they are.
void NpcEmotionController::DisableAutomatedEmotions() {
    _automatedEmotionsEnabled = false;
    _messageReceived.Disconnect();
    _checklistActionProgressed.Disconnect();
    _debugTrigger.Disconnect();
}

void NpcEmotionController::Update() {
    if (_automatedEmotionsEnabled && !_isOneShotAnimationPlaying) {
        RefreshIdle();
    }
}

// Priority runs tutorial, sick, hungry, mood. Each idle is applied only on entering its state,
// because ApplyIdlePreset destroys and respawns the particle and would do so every frame.
void NpcEmotionController::RefreshIdle() {
    if (!_tutorialController->CurrentTutorialId().empty()) {
        if (!_isTutorialDisabledStateActive) {
            _isTutorialDisabledStateActive = true;
            // Forgetting the other states makes the sick or mood idle apply afresh once the
            // tutorial is over.
            _isSickPlaying = false;
            _moodTypePlaying.reset();
            ApplyIdlePreset(_npcAnimationPresetProvider->GetMoodPreset(MoodType::None));
        }
        return;
    }
    _isTutorialDisabledStateActive = false;
    if (_caringProvider->IsNpcSick()) {
        if (!_isSickPlaying) {
            _isSickPlaying = true;
            _moodTypePlaying.reset();
            ApplyIdlePreset(_npcAnimationPresetProvider->GetEmotionPreset(EmotionType::Sick));
        }
        return;
    }
    _isSickPlaying = false;
    const NpcChecklist* checklist = _caringProvider->CurrentNpcCheckList();
    // Requires a mood idle to be in place, so after a reaction the idle is restored for at least
    // one refresh before hunger can interrupt it. Without a checklist there is no hungry reaction.
    if (_moodTypePlaying && checklist && !checklist->IsFed() && Now() > _hungryAnimationNextTime) {
        // Rescheduled before playing: if the Hungry preset is missing, PlayOneShot only logs, and
        // this keeps the warning to once per interval instead of once per frame.
        _hungryAnimationNextTime = Now() + RandomInterval();
        PlayOneShot(_npcAnimationPresetProvider->GetEmotionPreset(EmotionType::Hungry));
        return;
    }
    const NpcHappinessData* happiness = _caringProvider->CurrentNpcHappinessData();
    // Without happiness data the level is (70 + 30) / 2 = 50, which gives the neutral mood.
    const int level = happiness ? happiness->HappinessLevel : (HappyAbove + SadBelow) / 2;
    const MoodType mood = level > HappyAbove ? MoodType::Happy
                          : level < SadBelow ? MoodType::Sad
                                             : MoodType::None;
    // An empty optional equals no mood, so after a reset the idle is applied even if the mood is
    // the same as before.
    if (_moodTypePlaying == mood) {
        return;
    }
    _moodTypePlaying = mood;
    ApplyIdlePreset(_npcAnimationPresetProvider->GetMoodPreset(mood));
}

// A null preset clears the idle: no animation, no particle, and the None face. The old bool must
// be switched off before _idleAnimationType is overwritten, since its name is derived from that
// field.
void NpcEmotionController::ApplyIdlePreset(const INpcAnimationPreset* preset) {
    engine::animation::Animator* animator = _animator.Get();
    if (animator && _idleAnimationType != NpcCharacterAnimation::None) {
        animator->SetBool(NpcReactionAnimations::GetAnimationName(_idleAnimationType), false);
    }
    DestroyObject(_idleParticleObject);
    _idleAnimationType = preset ? preset->NpcCharacterAnimation() : NpcCharacterAnimation::None;
    if (preset) {
        _idleParticleObject = SpawnParticle(*preset);
    }
    ShowFace(preset ? preset->MessageEmotion() : EmotionType::None);
    if (animator && _idleAnimationType != NpcCharacterAnimation::None) {
        animator->SetBool(NpcReactionAnimations::GetAnimationName(_idleAnimationType), true);
    }
}

// A null preset returns before anything is touched, so a running reaction goes on. Otherwise the
// idle bool is switched off, letting the Animator return to the breathing state RunOneShot waits
// for; the idle particle stays until the next ApplyIdlePreset.
void NpcEmotionController::PlayOneShot(const INpcAnimationPreset* preset) {
    if (!preset) {
        engine::Log::Warning("NpcAnimationPreset is null");
        return;
    }
    if (engine::animation::Animator* animator = _animator.Get();
        animator && _idleAnimationType != NpcCharacterAnimation::None) {
        animator->SetBool(NpcReactionAnimations::GetAnimationName(_idleAnimationType), false);
    }
    _idleAnimationType = NpcCharacterAnimation::None;
    _isSickPlaying = false;
    _moodTypePlaying.reset();
    if (_oneShotCancellationTokenSource) {
        _oneShotCancellationTokenSource->Cancel();
    }
    _oneShotCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    // Set before the coroutine starts, because a run with nothing to wait for could finish and
    // clear it at once; setting it afterwards would then block the idle for good.
    _isOneShotAnimationPlaying = true;
    RunOneShot(preset, _oneShotCancellationTokenSource->Token(), GetDestroyCancellationToken()).Forget();
}

engine::Task<void> NpcEmotionController::RunOneShot(const INpcAnimationPreset* preset,
                                                    engine::CancellationToken reaction,
                                                    engine::CancellationToken destroyed) {
    // Presets are authored data that live as long as the scene.
    while (true) {
        // Fetched again on each pass, as the animator may disappear between frames. Without one
        // there is no state to wait for and the reaction carries on.
        engine::animation::Animator* animator = _animator.Get();
        if (!animator || animator->IsInState(NpcReactionAnimations::BreathingState)) {
            break;
        }
        bool cancelled = false;
        try {
            co_await engine::NextFrame(reaction);
        } catch (const engine::OperationCanceledException&) {
            cancelled = true;
        }
        // Nothing has been shown yet, so there is nothing to undo. The playing flag is left alone
        // because it now belongs to the newer reaction.
        if (cancelled) {
            co_return; // a newer reaction, or the model's end
        }
    }
    ShowFace(preset->MessageEmotion());
    _oneShotParticleObject = SpawnParticle(*preset);
    bool endedByDestruction = false;
    if (preset->NpcCharacterAnimation() != NpcCharacterAnimation::None) {
        const char* parameter = NpcReactionAnimations::GetAnimationName(preset->NpcCharacterAnimation());
        if (engine::animation::Animator* animator = _animator.Get()) {
            // A trigger, unlike the bools of the idles, needs no switching off afterwards.
            animator->SetTrigger(parameter);
        }
        try {
            // The same string names the trigger and the clip, so the two must match for the wait
            // to last as long as the animation.
            co_await engine::Delay(GetAnimationClipLength(parameter), destroyed);
        } catch (const engine::OperationCanceledException&) {
            endedByDestruction = true;
        }
    }
    DestroyObject(_oneShotParticleObject);
    _isOneShotAnimationPlaying = false;
    // On destruction the face is going away with the model, so it is not reset.
    if (!endedByDestruction) {
        ShowFace(EmotionType::None);
    }
}

float NpcEmotionController::GetAnimationClipLength(const std::string& name) const {
    engine::animation::Animator* animator = _animator.Get();
    return animator ? animator->GetClipLength(name) : 0.0f;
}

// An empty template name gives an empty handle, which DestroyObject accepts. Scale and rotation
// are reset relative to the parent; glm::quat takes w first, so 1, 0, 0, 0 means no rotation.
engine::scene::Handle<engine::scene::GameObject>
NpcEmotionController::SpawnParticle(const INpcAnimationPreset& preset) {
    if (preset.ParticleEffectPrefab().empty()) {
        return {};
    }
    engine::scene::GameObject& particle =
        _container->InstantiateTemplate(preset.ParticleEffectPrefab(), _particleParent.Get());
    particle.GetTransform().SetLocalScale(glm::vec3(1.0f));
    particle.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return &particle;
}

void NpcEmotionController::DestroyObject(engine::scene::Handle<engine::scene::GameObject>& object) {
    // The object may already be on its way out, for instance along with the model; the handle is
    // reset in either case.
    if (engine::scene::GameObject* target = object.Get(); target && !target->IsDestroying()) {
        GetScene().Destroy(*target);
    }
    object.Reset();
}

void NpcEmotionController::ShowFace(EmotionType emotion) {
    if (NpcFaceAnimator* face = _npcFaceAnimator.Get()) {
        face->PlayAnimation(emotion);
    }
}

// Clears the idle memory so that re-enabling applies the idle again. _idleAnimationType is kept,
// because ApplyIdlePreset needs it to switch the old bool off.
void NpcEmotionController::OnDisable() {
    _isOneShotAnimationPlaying = false;
    _isTutorialDisabledStateActive = false;
    _isSickPlaying = false;
    _moodTypePlaying.reset();
}

void NpcEmotionController::OnDestroy() {
    if (_oneShotCancellationTokenSource) {
        _oneShotCancellationTokenSource->Cancel();
        _oneShotCancellationTokenSource.reset();
    }
    DisableAutomatedEmotions();
}

std::string NpcEmotionController::ModelNpcId() const {
    NpcInfoProvider* info = _npcInfoProvider.Get();
    return info ? info->GetNpcId() : std::string();
}

bool NpcEmotionController::IsSelectedModel() const {
    const std::string id = ModelNpcId();
    // Without the empty check, a model lacking an id would match an empty selection.
    return !id.empty() && id == _npcSelectionServices->GetSelectedNpcId();
}

void NpcEmotionController::OnMessageReceived(AiNpcChatMessagingService*,
                                             const AiNpcMessageReceivedArgs& args) {
    // The reply must be for this model's companion, that companion must be the selected one, and
    // it must not be sick.
    if (!IsSelectedModel() || args.NpcId != ModelNpcId() || args.IsSick) {
        return;
    }
    const auto found = args.Response.Variables.find(EmotionVariable);
    if (found == args.Response.Variables.end() || !found->second.Value || found->second.Value->empty()) {
        return;
    }
    PlayOneShot(_npcAnimationPresetProvider->GetEmotionPreset(
        NpcEmotionExtensions::GetNpcMessageReactionEmotion(*found->second.Value)));
}

// The action carries no companion id, so the selected model is the one that reacts.
void NpcEmotionController::OnChecklistActionProgressed(CaringProvider*, const NpcChecklistAction& action) {
    if (!IsSelectedModel()) {
        return;
    }
    PlayOneShot(_npcAnimationPresetProvider->GetEmotionPreset(
        NpcEmotionExtensions::GetChecklistActionEmotion(action)));
}

// Has no selection check: every controller subscribed to the trigger reacts.
void NpcEmotionController::OnDebugTrigger(DebugAnimationServices*, const EmotionType& emotion) {
    PlayOneShot(_npcAnimationPresetProvider->GetEmotionPreset(emotion));
}

double NpcEmotionController::Now() const {
    return GetScene().GetLoop().Time().Time();
}

float NpcEmotionController::RandomInterval() const {
    return engine::Random::Range(_randomAnimationMinInterval, _randomAnimationMaxInterval);
}

} // namespace game
