/*
 * Tracks the current platform of each thread and the state of its screen and keyboard. Platforms
 * form a chain through _previous, so destroying the current one brings back the one before it. The
 * size version is shared by all screens of the thread.
 */
#include "engine/platform/Platform.h"

#include <stdexcept>

namespace engine::platform {

namespace {
thread_local Platform* currentPlatform = nullptr;
thread_local std::uint64_t screenSizeVersion = 1;
} // namespace

std::uint64_t Screen::SizeVersion() {
    return screenSizeVersion;
}

void Screen::SetSize(int width, int height) {
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    _safeArea = ui::Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    ++screenSizeVersion;
}

void TouchKeyboard::Show(int heightPixels) {
    _visible = true;
    _heightPixels = heightPixels > 0 ? heightPixels : 0;
    _owner = nullptr;
}

void TouchKeyboard::Hide() {
    _visible = false;
    _heightPixels = 0;
    _owner = nullptr;
}

void TouchKeyboard::Open(const void* owner) {
    _visible = true;
    _heightPixels = _openHeightPixels;
    _owner = owner;
}

void TouchKeyboard::Close(const void* owner) {
    // A field that lost the keyboard to a later owner cannot hide it, nor can any owner close one
    // opened through Show.
    if (_visible && owner && _owner == owner) {
        Hide();
    }
}

Platform::Platform() : _previous(currentPlatform) {
    currentPlatform = this;
    // Another screen becomes current, so its size may differ although nobody called SetSize.
    ++screenSizeVersion;
}

Platform::~Platform() {
    if (currentPlatform == this) {
        currentPlatform = _previous;
    }
    ++screenSizeVersion;
}

Platform& Platform::Current() {
    if (!currentPlatform) {
        throw std::logic_error("No platform exists on this thread; create an engine::platform::Platform");
    }
    return *currentPlatform;
}

Platform* Platform::TryCurrent() {
    return currentPlatform;
}

} // namespace engine::platform
