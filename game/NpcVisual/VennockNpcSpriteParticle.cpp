/*
 * Fades a sprite in when its particle initialises it and out when the particle's removal is
 * scheduled. Both fades go through FadeTo, which animates alpha alone and registers the tween
 * under the sprite renderer. That shared key lets OnDestroy and OnDestroyScheduled end whatever
 * fade is running.
 */
#include "game/NpcVisual/VennockNpcSpriteParticle.h"

#include "engine/di/Container.h"
#include "game/NpcVisual/NpcParticle.h"

namespace game {

void VennockNpcSpriteParticle::Inject(engine::di::Injector& injector) {
    // The container's tween manager comes first, the current one second. Both may be missing, so
    // each use tests the pointer.
    _tweens = injector.TryResolve<engine::TweenManager>();
    if (!_tweens) {
        _tweens = engine::TweenManager::TryCurrent();
    }
}

void VennockNpcSpriteParticle::OnInjected() {
    if (auto* renderer = _spriteRenderer.Get()) {
        renderer->SetEnabled(false);
    }
}

void VennockNpcSpriteParticle::OnDestroy() {
    if (_tweens) {
        _tweens->Kill(_spriteRenderer.Get());
    }
}

void VennockNpcSpriteParticle::Initialize(NpcParticle* particle) {
    _particle = particle;
    engine::render::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (!renderer) {
        return;
    }
    renderer->SetEnabled(true);
    // Read before alpha is cleared, as it is the target of the fade: a sprite authored at alpha
    // 0.8 starts at 0 and returns to 0.8 over 0.25 s by default.
    _originalColor = renderer->GetColor();
    glm::vec4 clear = _originalColor;
    clear.a = 0.0f;
    renderer->SetColor(clear);
    FadeTo(_originalColor.a, _fadeInDuration);
}

void VennockNpcSpriteParticle::OnDestroyScheduled() {
    // Without its particle there is no removal time to fade over.
    if (NpcParticle* particle = _particle.Get()) {
        // Ended first, or two tweens would write the same alpha in the same frames.
        if (_tweens) {
            _tweens->Kill(_spriteRenderer.Get(), true); // a fade-in still running ends at its colour
        }
        FadeTo(0.0f, particle->PreDestroyDuration);
    }
}

engine::Tween VennockNpcSpriteParticle::FadeTo(float alpha, float seconds) {
    engine::render::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (!_tweens || !renderer) {
        return {};
    }
    // The callbacks hold a handle and look the sprite up on each step, since they can run after
    // this call has returned.
    engine::scene::Handle<engine::render::SpriteRenderer> target = renderer;
    return _tweens->To(
        [target] {
            auto* sprite = target.Get();
            return sprite ? sprite->GetColor().a : 0.0f;
        },
        [target](float value) {
            if (auto* sprite = target.Get()) {
                // The colour is read afresh each step, so changes made elsewhere to red, green or
                // blue survive the fade.
                glm::vec4 color = sprite->GetColor();
                color.a = value;
                sprite->SetColor(color);
            }
        },
        alpha, seconds, renderer);
}

} // namespace game
