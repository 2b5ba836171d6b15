#pragma once

#include "engine/tween/TweenManager.h"

#include <glm/glm.hpp>

namespace engine::scene {
class Transform;
}

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class ScrollRect;

// Tweens of transforms and user-interface components, made by a TweenManager (the current one unless
// given) with its rules: default ease OutQuad, scaled time, start value read when the delay has passed.
//
// Kill targets: the tweens of a transform's scale, local position and local rotation, and of a
// RectTransform's anchored position, use the object's Transform as target, so
// TweenManager::Kill(&object.GetTransform()) stops every movement of the object; colour and alpha
// tweens use the Graphic or CanvasGroup, and the scroll tween the ScrollRect.
// A tween is killed (OnKill runs) when its object or component is destroyed, so it never writes to a
// destroyed target.

Tween TweenScale(scene::Transform& transform, glm::vec3 endScale, float duration,
                 TweenManager& manager = TweenManager::Current());
Tween TweenScale(scene::Transform& transform, float endScale, float duration,
                 TweenManager& manager = TweenManager::Current());
Tween TweenLocalPosition(scene::Transform& transform, glm::vec3 endPosition, float duration,
                         TweenManager& manager = TweenManager::Current());
// To local Euler angles in degrees, the shortest way.
Tween TweenLocalRotation(scene::Transform& transform, glm::vec3 endEulerDegrees, float duration,
                         TweenManager& manager = TweenManager::Current());
// By Euler angles on top of the start rotation, through every angle on the way; with
// `.SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear)` an endless spin.
Tween TweenLocalRotationBy(scene::Transform& transform, glm::vec3 eulerDegrees, float duration,
                           TweenManager& manager = TweenManager::Current());
Tween TweenAnchoredPosition(RectTransform& rect, glm::vec2 endPosition, float duration,
                            TweenManager& manager = TweenManager::Current());
Tween TweenColor(Graphic& graphic, glm::vec4 endColor, float duration,
                 TweenManager& manager = TweenManager::Current());
// Only the alpha changes; the colour stays.
Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration,
                 TweenManager& manager = TweenManager::Current());
Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration,
                 TweenManager& manager = TweenManager::Current());
Tween TweenVerticalNormalizedPosition(ScrollRect& scroll, float endPosition, float duration,
                                      TweenManager& manager = TweenManager::Current());

} // namespace engine::ui
