/*
 * Builds tweens that read and write a property of a scene object or component through small getter
 * and setter lambdas. The lambdas hold plain references, so each tween is tied to a destroy token
 * that kills it before it could touch a dead target. MakeTween does this for values that
 * TweenManager::To interpolates, and WithKillOnDestroy does it for the rotation calls. The public
 * functions only choose the property, the token and the kill target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/async/CancellationToken.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <memory>

namespace engine::ui {

namespace {

// Kills `tween` when `token` is cancelled (its target is destroyed). The registration lives with the
// tween's setter, so it goes when the tween goes.
template <class T>
Tween MakeTween(TweenManager& manager, CancellationToken token, std::function<T()> getter,
                std::function<void(T)> setter, T endValue, float duration, const void* target) {
    // Created empty because of a circular need: the setter must hold the registration before the
    // tween exists, while the cancel callback needs the finished tween. It is shared because the
    // setter keeps one reference and this function uses another to fill it in below.
    auto registration = std::make_shared<CancellationRegistration>();
    Tween tween = manager.To(
        std::move(getter), [setter = std::move(setter), registration](T value) { setter(value); }, endValue,
        duration, target);
    *registration = token.Register([tween]() mutable { tween.Kill(); });
    return tween;
}

// Same pattern as MakeTween for tweens not made by TweenManager::To. The caller's make receives
// the registration and must capture it in the tween's setter; otherwise the last reference goes
// when this function returns and the registration is destroyed with it.
template <class Make> Tween WithKillOnDestroy(CancellationToken token, Make make) {
    auto registration = std::make_shared<CancellationRegistration>();
    // make runs here, before the function returns, so callers may pass a lambda that captures
    // their parameters by reference.
    Tween tween = make(registration);
    *registration = token.Register([tween]() mutable { tween.Kill(); });
    return tween;
}

} // namespace

Tween TweenScale(scene::Transform& transform, glm::vec3 endScale, float duration, TweenManager& manager) {
    // The token comes from the game object, while the target is the transform's address, which is
    // what a later Kill has to pass.
    return MakeTween<glm::vec3>(
        manager, transform.GetGameObject().GetDestroyCancellationToken(),
        [&transform] { return transform.GetLocalScale(); },
        [&transform](glm::vec3 scale) { transform.SetLocalScale(scale); }, endScale, duration, &transform);
}

Tween TweenScale(scene::Transform& transform, float endScale, float duration, TweenManager& manager) {
    // Uniform scale: 1.5 becomes (1.5, 1.5, 1.5).
    return TweenScale(transform, glm::vec3(endScale), duration, manager);
}

Tween TweenLocalPosition(scene::Transform& transform, glm::vec3 endPosition, float duration,
                         TweenManager& manager) {
    return MakeTween<glm::vec3>(
        manager, transform.GetGameObject().GetDestroyCancellationToken(),
        [&transform] { return transform.GetLocalPosition(); },
        [&transform](glm::vec3 position) { transform.SetLocalPosition(position); }, endPosition, duration,
        &transform);
}

Tween TweenLocalRotation(scene::Transform& transform, glm::vec3 endEulerDegrees, float duration,
                         TweenManager& manager) {
    // Uses RotateTo rather than To because the end value is given in Euler degrees while the
    // property is a quaternion. The setter captures registration without using it, only to keep it
    // alive as long as the tween.
    return WithKillOnDestroy(transform.GetGameObject().GetDestroyCancellationToken(), [&](auto registration) {
        return manager.RotateTo(
            [&transform] { return transform.GetLocalRotation(); },
            [&transform, registration](glm::quat rotation) { transform.SetLocalRotation(rotation); },
            endEulerDegrees, duration, &transform);
    });
}

Tween TweenLocalRotationBy(scene::Transform& transform, glm::vec3 eulerDegrees, float duration,
                           TweenManager& manager) {
    // Differs from TweenLocalRotation only in calling RotateBy, which takes the angles as an
    // offset; here too the setter's unused registration capture must stay.
    return WithKillOnDestroy(transform.GetGameObject().GetDestroyCancellationToken(), [&](auto registration) {
        return manager.RotateBy(
            [&transform] { return transform.GetLocalRotation(); },
            [&transform, registration](glm::quat rotation) { transform.SetLocalRotation(rotation); },
            eulerDegrees, duration, &transform);
    });
}

Tween TweenAnchoredPosition(RectTransform& rect, glm::vec2 endPosition, float duration,
                            TweenManager& manager) {
    // The token is the component's own, but the target is the transform, so that this tween is
    // killed together with the object's other movements.
    return MakeTween<glm::vec2>(
        manager, rect.GetDestroyCancellationToken(), [&rect] { return rect.GetAnchoredPosition(); },
        [&rect](glm::vec2 position) { rect.SetAnchoredPosition(position); }, endPosition, duration,
        &rect.GetTransform());
}

Tween TweenColor(Graphic& graphic, glm::vec4 endColor, float duration, TweenManager& manager) {
    // All four components are tweened, so running this beside TweenAlpha on the same graphic makes
    // both write the alpha.
    return MakeTween<glm::vec4>(
        manager, graphic.GetDestroyCancellationToken(), [&graphic] { return graphic.GetColor(); },
        [&graphic](glm::vec4 color) { graphic.SetColor(color); }, endColor, duration, &graphic);
}

Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration, TweenManager& manager) {
    return MakeTween<float>(
        manager, graphic.GetDestroyCancellationToken(), [&graphic] { return graphic.GetAlpha(); },
        [&graphic](float alpha) { graphic.SetAlpha(alpha); }, endAlpha, duration, &graphic);
}

Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration, TweenManager& manager) {
    // The target is the group itself, so killing the tweens of a graphic inside it leaves this
    // fade running.
    return MakeTween<float>(
        manager, group.GetDestroyCancellationToken(), [&group] { return group.GetAlpha(); },
        [&group](float alpha) { group.SetAlpha(alpha); }, endAlpha, duration, &group);
}

Tween TweenVerticalNormalizedPosition(ScrollRect& scroll, float endPosition, float duration,
                                      TweenManager& manager) {
    return MakeTween<float>(
        manager, scroll.GetDestroyCancellationToken(),
        [&scroll] { return scroll.GetVerticalNormalizedPosition(); },
        [&scroll](float position) { scroll.SetVerticalNormalizedPosition(position); }, endPosition, duration,
        &scroll);
}

} // namespace engine::ui
