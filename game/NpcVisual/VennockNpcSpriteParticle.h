#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenManager.h"
#include "game/NpcVisual/NpcSubParticle.h"

#include <glm/glm.hpp>

namespace game {

// A sprite of a companion particle: hidden until its particle initialises it, then it fades in; it fades
// out over its particle's removal time.
class VennockNpcSpriteParticle : public NpcSubParticle {
public:
    // Authored.
    void SetSpriteRenderer(engine::render::SpriteRenderer* spriteRenderer) {
        _spriteRenderer = spriteRenderer;
    }
    void SetFadeInDuration(float seconds) { _fadeInDuration = seconds; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

    void Initialize(NpcParticle* particle) override;
    void OnDestroyScheduled() override;

private:
    engine::Tween FadeTo(float alpha, float seconds);

    engine::scene::Handle<engine::render::SpriteRenderer> _spriteRenderer;
    float _fadeInDuration = 0.25f;
    engine::scene::Handle<NpcParticle> _particle;
    glm::vec4 _originalColor{1.0f};
    engine::TweenManager* _tweens = nullptr;
};

} // namespace game
