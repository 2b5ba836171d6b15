/*
 * Creates tweens and drives them from the frame loop. The factory methods wrap a getter and setter
 * in a typed core, which supplies the value arithmetic for the shared timeline, and Add stores it
 * and returns a weak handle. Update then advances each live core once per frame. Callbacks may
 * create or kill tweens in the middle of a pass, so passes raise _iterating, walk by index up to a
 * count fixed at the start, and leave removal to Compact.
 */
#include "engine/tween/TweenManager.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// One per thread. Each manager remembers the one it replaced and puts it back when it is
// destroyed.
thread_local TweenManager* currentManager = nullptr;

// Exact at both ends: a * 0 + b == b.
template <class T> T Lerp(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}

// The ends are returned untouched because glm::slerp may negate an input to go the short way and
// normalizing can round, so the last value would not be exactly the one asked for.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return glm::normalize(glm::slerp(a, b, t)); // takes the short way
}

// The product order means that, seen in fixed axes, Z turns first, then X, then Y. Doubles limit
// the rounding of large angles until the final cast.
glm::quat QuatFromEulerDegrees(const glm::dvec3& degrees) {
    const glm::dvec3 r = glm::radians(degrees);
    const glm::dquat q = glm::angleAxis(r.y, glm::dvec3(0, 1, 0)) * glm::angleAxis(r.x, glm::dvec3(1, 0, 0)) *
                         glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
    return glm::quat(q);
}

// Tweens any type with +, - and scaling by a float. _endValue keeps the argument as given; _start
// and _end are settled only by Startup or StartFrom, so the getter's value at that moment counts.
// Relative, a start of 5 and an argument of 3 run from 5 to 8.
template <class T> class ValueTweenCore final : public detail::TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue) {}

protected:
    void Startup() override {
        _start = _getter();
        _end = IsRelative() ? _start + _endValue : _endValue;
    }
    void StartFrom(bool relative) override {
        // Must be read before the setter runs, or the end would be the value just written. With a
        // current value of 10, From with 4 plays 4 to 10, and the relative form plays 14 to 10.
        const T current = _getter();
        _start = relative ? current + _endValue : _endValue;
        _end = current;
        _setter(_start);
    }
    void Apply(std::int64_t increments, float eased) override {
        if (increments == 0) {
            _setter(Lerp(_start, _end, eased));
            return;
        }
        // From 0 to 10 with 2 increments, this loop runs from 20 to 30, so eased 0.5 writes 25.
        const T change = _end - _start;
        const T from = _start + change * static_cast<float>(increments);
        _setter(Lerp(from, from + change, eased));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _endValue;
    T _start{};
    T _end{};
};

// Turns to a fixed rotation along the shorter arc. Inputs are normalized as they come in, since
// both the interpolation and the use of the conjugate as an inverse need unit quaternions.
class RotateToCore final : public detail::TweenCore {
public:
    RotateToCore(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endValue(glm::normalize(end)) {}

protected:
    void Startup() override {
        _start = glm::normalize(_getter());
        // Multiplying on the right applies the given turn in the start rotation's own axes.
        _end = IsRelative() ? glm::normalize(_start * _endValue) : _endValue;
    }
    void StartFrom(bool relative) override {
        const glm::quat current = glm::normalize(_getter());
        _start = relative ? glm::normalize(current * _endValue) : _endValue;
        _end = current;
        _setter(_start);
    }
    void Apply(std::int64_t increments, float eased) override {
        if (increments == 0) {
            _setter(Slerp(_start, _end, eased));
            return;
        }
        // The turn from start to end, the short way, taken `increments` times before this loop.
        glm::quat step = glm::normalize(_end * glm::conjugate(_start));
        // A quaternion and its negative are the same rotation, but a negative w describes the turn
        // of more than 180 degrees. Negating picks the short one: 270 degrees becomes 90 the other
        // way.
        if (step.w < 0) {
            step = -step;
        }
        // Scaling the angle repeats the whole step: a step of 90 degrees with 2 increments gives
        // 180 degrees before this loop begins.
        const glm::quat before =
            glm::angleAxis(glm::angle(step) * static_cast<float>(increments), glm::axis(step));
        const glm::quat from = glm::normalize(before * _start);
        // The step goes on the left because it was formed as end * conjugate(start), so step *
        // start gives the end again.
        _setter(Slerp(from, glm::normalize(step * from), eased));
    }

private:
    std::function<glm::quat()> _getter;
    std::function<void(glm::quat)> _setter;
    glm::quat _endValue;
    glm::quat _start{1, 0, 0, 0};
    glm::quat _end{1, 0, 0, 0};
};

// Interpolates the Euler angles themselves, not two quaternions, so turns of 180 degrees and more
// survive: 720 degrees plays as two full turns, where start and end rotations would be equal and
// show no movement.
class RotateByCore final : public detail::TweenCore {
public:
    RotateByCore(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::vec3 degrees)
        : _getter(std::move(getter)), _setter(std::move(setter)), _degrees(degrees) {}

protected:
    void Startup() override { _start = glm::normalize(_getter()); }
    // Thrown before From marks the core as started, so a caller that catches it still has a tween
    // that plays normally.
    void StartFrom(bool) override { throw std::logic_error("A relative rotation cannot play from a value"); }
    void Apply(std::int64_t increments, float eased) override {
        glm::dvec3 offset = glm::dvec3(_degrees) * static_cast<double>(eased);
        if (increments != 0) {
            // Whole turns dropped, so an endless spin keeps its precision.
            for (int i = 0; i < 3; ++i) {
                // With 100 degrees and 4 increments, 400 is reduced to 40, and eased 0.5 adds 50
                // for an offset of 90.
                offset[i] +=
                    std::fmod(static_cast<double>(_degrees[i]) * static_cast<double>(increments), 360.0);
            }
        }
        _setter(glm::normalize(_start * QuatFromEulerDegrees(offset)));
    }

private:
    std::function<glm::quat()> _getter;
    std::function<void(glm::quat)> _setter;
    glm::vec3 _degrees;
    glm::quat _start{1, 0, 0, 0};
};

} // namespace

// The hook captures `this`, so the manager must stay at one address, and the loop must outlive it
// because the destructor removes the hook.
TweenManager::TweenManager(FrameLoop& loop) : _loop(loop), _previous(currentManager) {
    _hook = _loop.AddHook(FramePhase::Update, [this] { Update(); });
    currentManager = this;
}

TweenManager::~TweenManager() {
    _loop.RemoveHook(_hook);
    // Moved out first, so that captures which reach back into the manager while they are destroyed
    // find an empty list and not one being torn down.
    auto tweens = std::move(_tweens);
    for (auto& tween : tweens) {
        tween->Detach();
    }
    tweens.clear();
    if (currentManager == this) {
        currentManager = _previous;
    }
}

TweenManager& TweenManager::Current() {
    if (!currentManager) {
        throw std::logic_error("No tween manager runs on this thread");
    }
    return *currentManager;
}

TweenManager* TweenManager::TryCurrent() {
    return currentManager;
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration, const void* target) {
    return Add(std::make_shared<ValueTweenCore<float>>(std::move(getter), std::move(setter), endValue),
               duration, target);
}

Tween TweenManager::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                       glm::vec2 endValue, float duration, const void* target) {
    return Add(std::make_shared<ValueTweenCore<glm::vec2>>(std::move(getter), std::move(setter), endValue),
               duration, target);
}

Tween TweenManager::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       glm::vec3 endValue, float duration, const void* target) {
    return Add(std::make_shared<ValueTweenCore<glm::vec3>>(std::move(getter), std::move(setter), endValue),
               duration, target);
}

Tween TweenManager::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                       glm::vec4 endValue, float duration, const void* target) {
    return Add(std::make_shared<ValueTweenCore<glm::vec4>>(std::move(getter), std::move(setter), endValue),
               duration, target);
}

Tween TweenManager::RotateTo(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                             glm::quat endRotation, float duration, const void* target) {
    return Add(std::make_shared<RotateToCore>(std::move(getter), std::move(setter), endRotation), duration,
               target);
}

Tween TweenManager::RotateTo(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                             glm::vec3 endEulerDegrees, float duration, const void* target) {
    // The angles become a single rotation, so whole turns are lost and the short way is taken: 270
    // degrees from no rotation plays as 90 the other way. RotateBy keeps the full angle.
    return RotateTo(std::move(getter), std::move(setter), QuatFromEulerDegrees(glm::dvec3(endEulerDegrees)),
                    duration, target);
}

Tween TweenManager::RotateBy(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                             glm::vec3 eulerDegrees, float duration, const void* target) {
    return Add(std::make_shared<RotateByCore>(std::move(getter), std::move(setter), eulerDegrees), duration,
               target);
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core, float duration, const void* target) {
    if (!core) {
        throw std::logic_error("No tween to add");
    }
    // Must be set before the handle goes out, because SetLoops checks the duration when asked for
    // an endless tween.
    core->SetDuration(duration);
    core->SetTarget(target);
    // Update skips tweens whose creation frame is the current one, so a new tween first advances
    // on the next frame and the caller has time to configure it.
    core->Attach(this, _loop.FrameCount());
    Tween handle(core);
    _tweens.push_back(std::move(core));
    return handle;
}

int TweenManager::Kill(const void* target, bool complete) {
    // Null is the key of tweens without a target, so matching it would kill all of those.
    if (!target) {
        return 0;
    }
    int killed = 0;
    // Holds off Compact, also in nested calls made by callbacks, so the indices stay valid.
    ++_iterating;
    try {
        // Tweens made by the callbacks meanwhile are not visited.
        for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
            // A copy, because a callback that creates a tween can make the vector reallocate.
            std::shared_ptr<detail::TweenCore> tween = _tweens[i];
            if (!tween->IsKilled() && tween->Target() == target) {
                ++killed;
                tween->Kill(complete);
            }
        }
    } catch (...) {
        // The counter must come back down, or Compact would never run again. Dead tweens left
        // behind are passed over through IsKilled until then.
        --_iterating;
        throw;
    }
    --_iterating;
    Compact();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    ++_iterating;
    try {
        // The count is fixed here, so a tween created by a callback of this pass survives KillAll.
        for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
            std::shared_ptr<detail::TweenCore> tween = _tweens[i];
            if (!tween->IsKilled()) {
                ++killed;
                tween->Kill(complete);
            }
        }
    } catch (...) {
        --_iterating;
        throw;
    }
    --_iterating;
    Compact();
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) {
        return false;
    }
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& tween) {
        return !tween->IsKilled() && tween->Target() == target;
    });
}

// Walks the list, because killed tweens can still sit in it until Compact.
std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) { return !tween->IsKilled(); }));
}

void TweenManager::Update() {
    const std::int64_t frame = _loop.FrameCount();
    const double scaled = _loop.Time().DeltaTime();
    const double unscaled = _loop.Time().UnscaledDeltaTime();
    ++_iterating;
    for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
        // The vector may grow meanwhile; the tween itself stays put until Compact.
        detail::TweenCore& tween = *_tweens[i];
        if (tween.IsKilled() || tween.CreatedFrame() >= frame) {
            continue;
        }
        try {
            tween.Advance(tween.IsUnscaled() ? unscaled : scaled);
        } catch (...) {
            // A throwing getter, setter, curve or callback costs only its own tween: it is logged
            // and killed, and the pass goes on.
            Log::Exception(std::current_exception());
            // OnKill runs user code too, so it gets its own guard.
            try {
                tween.Kill(false);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }
    --_iterating;
    Compact();
}

void TweenManager::Compact() {
    if (_iterating > 0 || !_hasKilled) {
        return;
    }
    _hasKilled = false;
    // Dead tweens are destroyed after the list is settled: their functions' captures may reach back into
    // the manager as they go.
    ++_iterating;
    std::size_t keep = 0;
    // Live tweens move forward and keep their order: A, dead, C, D becomes A, C, D, dead, with
    // keep = 3.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (!_tweens[i]->IsKilled()) {
            if (i != keep) {
                std::swap(_tweens[keep], _tweens[i]);
            }
            ++keep;
        }
    }
    for (std::size_t i = keep; i < _tweens.size(); ++i) {
        _dead.push_back(std::move(_tweens[i]));
    }
    // The slots cut off here are already empty, so shrinking destroys no tween.
    _tweens.resize(keep);
    // A capture's destructor may call Kill, whose Compact returns at once while _iterating is
    // raised, so _dead is not changed during this walk.
    for (auto& tween : _dead) {
        tween.reset();
    }
    _dead.clear();
    --_iterating;
}

} // namespace engine
