#pragma once

#include "engine/animation/Animator.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Caring/CaringProvider.h"
#include "game/DebugTools/DebugAnimationServices.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcVisual/Expressions/MoodType.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"
#include "game/NpcVisual/NpcFaceAnimator.h"
#include "game/Tutorial/TutorialController.h"

#include <memory>
#include <optional>

namespace engine::di {
class Container;
}

namespace game {

// A companion model's idle and reactions. While its automatic emotions are enabled, every frame without a
// reaction in progress refreshes the idle: a neutral idle while a tutorial runs, the sick idle, or the mood
// of the companion's happiness, with an occasional hungry reaction while it is not fed. Chat replies, care
// actions and the debug panel's trigger play one-shot reactions over the idle.
class NpcEmotionController : public engine::scene::Component {
public:
    // Authored.
    void SetParts(engine::scene::GameObject* particleParent, engine::animation::Animator* animator,
                  NpcFaceAnimator* npcFaceAnimator, NpcInfoProvider* npcInfoProvider);
    void SetRandomAnimationIntervals(float minSeconds, float maxSeconds) {
        _randomAnimationMinInterval = minSeconds;
        _randomAnimationMaxInterval = maxSeconds;
    }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Turns the idle and the reactions on and subscribes to the chat replies, the care actions and the
    // debug trigger.
    void EnableAutomatedEmotions();
    // Turns them off and removes those subscriptions.
    void DisableAutomatedEmotions();
    bool AutomatedEmotionsEnabled() const { return _automatedEmotionsEnabled; }

    // Seconds of the model's clip of that name; 0 when there is none.
    float GetAnimationClipLength(const std::string& name) const;

    // Plays a reaction preset over the idle; a null preset logs "NpcAnimationPreset is null".
    void PlayOneShot(const INpcAnimationPreset* preset);

    bool IsOneShotAnimationPlaying() const { return _isOneShotAnimationPlaying; }
    NpcCharacterAnimation IdleAnimationType() const { return _idleAnimationType; }
    std::optional<MoodType> MoodTypePlaying() const { return _moodTypePlaying; }
    bool IsSickPlaying() const { return _isSickPlaying; }
    bool IsTutorialStateActive() const { return _isTutorialDisabledStateActive; }
    engine::scene::GameObject* IdleParticle() const { return _idleParticleObject.Get(); }
    engine::scene::GameObject* OneShotParticle() const { return _oneShotParticleObject.Get(); }
    double HungryAnimationNextTime() const { return _hungryAnimationNextTime; }

private:
    void RefreshIdle();
    void ApplyIdlePreset(const INpcAnimationPreset* preset);
    engine::scene::Handle<engine::scene::GameObject> SpawnParticle(const INpcAnimationPreset& preset);
    void DestroyObject(engine::scene::Handle<engine::scene::GameObject>& object);
    engine::Task<void> RunOneShot(const INpcAnimationPreset* preset, engine::CancellationToken reaction,
                                  engine::CancellationToken destroyed);
    void ShowFace(EmotionType emotion);
    bool IsSelectedModel() const;
    std::string ModelNpcId() const;
    double Now() const;
    float RandomInterval() const;

    void OnMessageReceived(AiNpcChatMessagingService* sender, const AiNpcMessageReceivedArgs& args);
    void OnChecklistActionProgressed(CaringProvider* sender, const NpcChecklistAction& action);
    void OnDebugTrigger(DebugAnimationServices* sender, const EmotionType& emotion);

    engine::scene::Handle<engine::scene::GameObject> _particleParent;
    engine::scene::Handle<engine::animation::Animator> _animator;
    engine::scene::Handle<NpcFaceAnimator> _npcFaceAnimator;
    engine::scene::Handle<NpcInfoProvider> _npcInfoProvider;
    float _randomAnimationMinInterval = 20.0f;
    float _randomAnimationMaxInterval = 30.0f;

    bool _automatedEmotionsEnabled = false;
    bool _isTutorialDisabledStateActive = false;
    bool _isSickPlaying = false;
    std::optional<MoodType> _moodTypePlaying;
    NpcCharacterAnimation _idleAnimationType = NpcCharacterAnimation::None;
    engine::scene::Handle<engine::scene::GameObject> _idleParticleObject;
    engine::scene::Handle<engine::scene::GameObject> _oneShotParticleObject;
    bool _isOneShotAnimationPlaying = false;
    std::unique_ptr<engine::CancellationTokenSource> _oneShotCancellationTokenSource;
    double _hungryAnimationNextTime = 0.0;

    engine::di::Container* _container = nullptr;
    NpcAnimationPresetProvider* _npcAnimationPresetProvider = nullptr;
    TutorialController* _tutorialController = nullptr;
    CaringProvider* _caringProvider = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    AiNpcChatMessagingService* _messagingService = nullptr;
    DebugAnimationServices* _debugAnimationServices = nullptr;

    AiNpcChatMessagingService::ChatEvent<AiNpcMessageReceivedArgs>::ScopedConnection _messageReceived;
    CaringProvider::CaringEvent<NpcChecklistAction>::ScopedConnection _checklistActionProgressed;
    DebugAnimationServices::TriggerEvent::ScopedConnection _debugTrigger;
};

} // namespace game
