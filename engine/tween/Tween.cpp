/*
 * Forwards each handle call to the shared TweenCore, which holds all the state. Every method goes
 * through Lock, so on a dead tween the setters and controls do nothing and the queries return
 * false, zero or null. Waiting for completion hands out the core's own completion task, wrapped in
 * a coroutine only when a cancellation token has to be watched.
 */
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// Cancelling kills the tween, and the kill ends `done` normally, so the token is checked
// afterwards to turn that into a cancellation. A token cancelled by the time the waiter resumes
// throws even if the tween had finished by itself. The callback holds a weak pointer, so waiting
// does not keep the tween alive.
Task<void> WaitCancellable(std::weak_ptr<detail::TweenCore> weak, Task<void> done, CancellationToken token) {
    auto registration = token.Register([weak] {
        if (auto core = weak.lock()) {
            core->Kill(false);
        }
    });
    co_await done;
    token.ThrowIfCancellationRequested();
}

} // namespace

// A killed core can stay in the manager's list until it is compacted, so an unexpired pointer is
// not enough. The returned shared pointer also keeps the core alive while a call runs user
// callbacks.
std::shared_ptr<detail::TweenCore> Tween::Lock() const {
    auto core = _core.lock();
    if (core && core->IsKilled()) {
        return nullptr;
    }
    return core;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Lock()) {
        core->SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    if (auto core = Lock()) {
        core->SetEase(std::move(curve));
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Lock()) {
        core->SetDelay(seconds);
    }
    return *this;
}

// The argument checks are the core's, so a dead handle accepts any count without throwing.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Lock()) {
        core->SetLoops(loops, type);
    }
    return *this;
}

// The flag is read when the start value is taken, so it changes nothing once the tween has started
// or From has run.
Tween& Tween::SetRelative(bool relative) {
    if (auto core = Lock()) {
        core->SetRelative(relative);
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    if (auto core = Lock()) {
        core->From(relative);
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto core = Lock()) {
        core->SetUnscaled(unscaled);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Lock()) {
        core->SetAutoKill(autoKill);
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto core = Lock()) {
        core->SetTarget(target);
    }
    return *this;
}

// One callback is kept per event: a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Lock()) {
        core->SetOnComplete(std::move(callback));
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto core = Lock()) {
        core->SetOnStepComplete(std::move(callback));
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto core = Lock()) {
        core->SetOnKill(std::move(callback));
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto core = Lock()) {
        core->Kill(complete);
    }
}

void Tween::Complete() {
    if (auto core = Lock()) {
        core->Complete();
    }
}

void Tween::Pause() {
    if (auto core = Lock()) {
        core->Pause();
    }
}

void Tween::Play() {
    if (auto core = Lock()) {
        core->Play();
    }
}

void Tween::Rewind(bool includeDelay) {
    if (auto core = Lock()) {
        core->Rewind(includeDelay);
    }
}

void Tween::Restart(bool includeDelay) {
    if (auto core = Lock()) {
        core->Restart(includeDelay);
    }
}

void Tween::Goto(float seconds, bool andPlay) {
    if (auto core = Lock()) {
        core->Goto(seconds, andPlay);
    }
}

Task<void> Tween::WaitForCompletion(CancellationToken token) const {
    auto core = Lock();
    // Asking a completed core for its state would create a new one, which only a later completion
    // or a kill would end.
    if (!core || core->IsComplete()) {
        return CompletedTask();
    }
    Task<void> done(core->CompletionState());
    if (token.IsNone()) {
        return done;
    }
    std::weak_ptr<detail::TweenCore> weak = core;
    core.reset();
    return WaitCancellable(std::move(weak), std::move(done), std::move(token));
}

bool Tween::IsActive() const {
    return Lock() != nullptr;
}

bool Tween::IsPlaying() const {
    auto core = Lock();
    return core && core->IsPlaying();
}

// Reads the pause flag alone. Completion leaves that flag as it was, so a kept tween that ran to
// its end is neither playing nor paused.
bool Tween::IsPaused() const {
    auto core = Lock();
    return core && core->IsPaused();
}

bool Tween::IsComplete() const {
    auto core = Lock();
    return core && core->IsComplete();
}

float Tween::Duration() const {
    auto core = Lock();
    return core ? static_cast<float>(core->Duration()) : 0.0f;
}

float Tween::Delay() const {
    auto core = Lock();
    return core ? static_cast<float>(core->Delay()) : 0.0f;
}

int Tween::Loops() const {
    auto core = Lock();
    return core ? core->Loops() : 0;
}

std::int64_t Tween::CompletedLoops() const {
    auto core = Lock();
    return core ? core->CompletedLoops() : 0;
}

double Tween::Elapsed() const {
    auto core = Lock();
    return core ? core->Elapsed() : 0.0;
}

const void* Tween::Target() const {
    auto core = Lock();
    return core ? core->Target() : nullptr;
}

} // namespace engine
