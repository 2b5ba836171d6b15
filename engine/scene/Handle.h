#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine::scene {

namespace detail {
struct LifeToken {
    bool Alive = true;
};
} // namespace detail

// Base of what lives in a scene (objects and components). Its life token tells safe handles whether the
// entity still exists.
class SceneEntity {
public:
    SceneEntity(const SceneEntity&) = delete;
    SceneEntity& operator=(const SceneEntity&) = delete;

    const std::shared_ptr<detail::LifeToken>& LifeToken() const { return _life; }

protected:
    SceneEntity() : _life(std::make_shared<detail::LifeToken>()) {}
    ~SceneEntity() { _life->Alive = false; }

private:
    friend class Scene;
    std::shared_ptr<detail::LifeToken> _life;
};

// A weak reference to a scene object or component. Once its target is destroyed the handle reads as
// gone: IsAlive() is false, Get() answers nullptr and the handle compares equal to nullptr; it never
// dangles. A target whose destruction is only requested (Scene::Destroy) stays alive until the end of
// the frame.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target), _life(target ? target->LifeToken() : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : _target(other._target), _life(other._life) {}

    bool IsAlive() const noexcept { return _life && _life->Alive; }
    T* Get() const noexcept { return IsAlive() ? _target : nullptr; }
    // Throws std::logic_error when the target is gone.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const noexcept { return IsAlive(); }
    void Reset() noexcept {
        _target = nullptr;
        _life.reset();
    }

    friend bool operator==(const Handle& handle, std::nullptr_t) noexcept { return !handle.IsAlive(); }
    template <class U> bool operator==(const Handle<U>& other) const noexcept { return Get() == other.Get(); }

private:
    template <class U> friend class Handle;
    T* Checked() const {
        if (!IsAlive()) {
            throw std::logic_error("The scene entity behind this handle has been destroyed");
        }
        return _target;
    }
    T* _target = nullptr;
    std::shared_ptr<detail::LifeToken> _life;
};

} // namespace engine::scene
