#pragma once

#include "engine/di/Container.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <string>
#include <utility>

namespace engine::platform {

// The operating system family the game runs on (the same kinds the container binds by).
using PlatformKind = di::PlatformKind;

// How the device reaches the network.
enum class NetworkReachability {
    None,    // not reachable
    Carrier, // through the mobile carrier's data network
    Local,   // through a local area network (Wi-Fi, cable)
};

// Facts about the device. Every value is plain data: the application sets what it knows, tests set what
// they need. The defaults describe a desktop Linux host with a network.
struct DeviceFacts {
    PlatformKind Kind = PlatformKind::Other;
    std::string DeviceName = "Linux";
    std::string DeviceModel = "PC";
    // The device-type name: "Handheld" for phones, "Desktop", "Console" or "Unknown".
    std::string DeviceTypeName = "Desktop";
    std::string GraphicsDeviceName = "Null Device";
    int SystemMemorySizeMb = 0;
    NetworkReachability Reachability = NetworkReachability::Local;
};

// The screen: its size in pixels and its safe area (the part not covered by notches and rounded
// corners), a rectangle in screen pixels with the origin at the lower-left corner.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Sets the size and makes the safe area the whole screen. Sizes below 0 count as 0.
    void SetSize(int width, int height);
    const ui::Rect& SafeArea() const { return _safeArea; }
    void SetSafeArea(const ui::Rect& safeArea) { _safeArea = safeArea; }

private:
    int _width = 1080;
    int _height = 1920;
    ui::Rect _safeArea{0, 0, 1080, 1920};
};

// The on-screen keyboard. Input fields open it when they are activated and close it when they are
// deactivated; tests may also show and hide it directly. Nothing is drawn.
class TouchKeyboard {
public:
    bool IsVisible() const { return _visible; }
    // The height of the keyboard area in screen pixels; 0 while hidden.
    int HeightPixels() const { return _visible ? _heightPixels : 0; }
    // Shows the keyboard with this height (negative counts as 0), owned by nobody.
    void Show(int heightPixels);
    // Hides the keyboard whoever opened it.
    void Hide();

    // The height the keyboard takes when an input field opens it; 0 until set.
    int OpenHeightPixels() const { return _openHeightPixels; }
    void SetOpenHeightPixels(int heightPixels) { _openHeightPixels = heightPixels > 0 ? heightPixels : 0; }
    // Shows the keyboard at the open height for `owner` (an input field); a later owner takes it over.
    void Open(const void* owner);
    // Hides the keyboard when `owner` is the one that opened it last; otherwise does nothing.
    void Close(const void* owner);
    const void* Owner() const { return _owner; }

    // Android shows the typed text in a system input line above the keyboard when the field asks for it.
    // Its height in pixels, or no value while there is no such line.
    std::optional<int> SystemInputLineHeight() const { return _systemInputLineHeight; }
    void SetSystemInputLineHeight(std::optional<int> heightPixels) { _systemInputLineHeight = heightPixels; }

private:
    bool _visible = false;
    int _heightPixels = 0;
    int _openHeightPixels = 0;
    const void* _owner = nullptr;
    std::optional<int> _systemInputLineHeight;
};

// The phone (or host) the game runs on: device facts, the screen, the on-screen keyboard and the clipboard.
//
// One per thread is current: the most recently created one alive, as with FrameLoop. The application
// creates one at start-up; every test that builds user interface creates its own (a fixture member), so
// no state leaks between tests. UI components that need the screen call Current(), which throws when no
// platform exists; those for which the keyboard is optional use TryCurrent().
class Platform {
public:
    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& Current();
    static Platform* TryCurrent();

    DeviceFacts& Device() { return _device; }
    const DeviceFacts& Device() const { return _device; }
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    TouchKeyboard& Keyboard() { return _keyboard; }
    const TouchKeyboard& Keyboard() const { return _keyboard; }
    // The text on the system clipboard.
    const std::string& ClipboardText() const { return _clipboardText; }
    void SetClipboardText(std::string text) { _clipboardText = std::move(text); }

private:
    DeviceFacts _device;
    Screen _screen;
    TouchKeyboard _keyboard;
    std::string _clipboardText;
    Platform* _previous = nullptr;
};

} // namespace engine::platform
