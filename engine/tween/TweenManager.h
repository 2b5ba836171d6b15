#pragma once

#include "engine/loop/FrameLoop.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Creates and drives the tweens of one frame loop.
//
// - Driven in the Update phase, by one hook added when the manager is created. Tweens advance in
//   creation order, each by its own clock: the frame's scaled delta, or the unscaled delta for
//   SetUnscaled tweens. A tween made during a frame first advances in the next frame (like Delay, the
//   frame it was made in does not count), so a tween and a Delay of the same length end together.
// - A tween takes exactly the part of the frame's delta it needs: what is left at the end of a loop
//   runs into the next loop, so loops stay exact whatever the frame length. Completion writes exactly
//   the end value (exactly the start value for a Yoyo tween with an even loop count).
// - Tweens go through a getter and a setter; the start value is read when the delay has passed. A
//   target key (any pointer; nullptr means none) groups tweens for Kill(target).
// - The default ease is DefaultEase (OutQuad).
// - A tween whose getter, setter or callback throws during the frame is killed (OnKill runs) and the
//   exception is logged; the frame goes on.
// - Running tweens allocate nothing per frame. Killed tweens are released at the end of the next pass.
// - Destroying the manager drops its tweens without any callback; their completion tasks stay pending.
//   Destroy it before its frame loop.
// Main thread only.
class TweenManager {
public:
    explicit TweenManager(FrameLoop& loop = FrameLoop::Current());
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of this thread (the most recently created one alive). Throws when there is none.
    static TweenManager& Current();
    static TweenManager* TryCurrent();

    // Tweens of a value toward `endValue` over `duration` seconds (negative counts as 0). Colours are
    // RGBA vec4s.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
             const void* target = nullptr);
    Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
             float duration, const void* target = nullptr);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
             float duration, const void* target = nullptr);
    Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue,
             float duration, const void* target = nullptr);

    // Turns a rotation to `endRotation` the shortest way (spherical interpolation).
    Tween RotateTo(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                   glm::quat endRotation, float duration, const void* target = nullptr);
    // The same toward Euler angles in degrees, applied about Z, then X, then Y (y is the outermost turn).
    Tween RotateTo(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                   glm::vec3 endEulerDegrees, float duration, const void* target = nullptr);
    // Turns by `eulerDegrees` on top of the start rotation, in the rotation's own axes, through every
    // angle on the way (360 is a full turn). With Incremental loops each loop turns on by the same angles:
    // `.SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear)` spins for ever at constant speed.
    Tween RotateBy(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                   glm::vec3 eulerDegrees, float duration, const void* target = nullptr);

    // Kills every tween of `target` (see Tween::Kill); returns how many. nullptr kills nothing.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Whether `target` has a tween that is not killed.
    bool IsTweening(const void* target) const;
    // Tweens not killed.
    std::size_t Count() const;

private:
    friend class detail::TweenCore;
    Tween Add(std::shared_ptr<detail::TweenCore> core, float duration, const void* target);
    void Update();
    void OnTweenKilled() { _hasKilled = true; }
    void Compact();

    FrameLoop& _loop;
    FrameLoop::HookId _hook = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> _dead;
    int _iterating = 0;
    bool _hasKilled = false;
    TweenManager* _previous = nullptr;
};

} // namespace engine
