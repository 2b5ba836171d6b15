#pragma once

#include "engine/di/Container.h"

namespace engine {
class Settings;
class IPreferences;
class TweenManager;
namespace net {
class IHttpClient;
class IWebSocketFactory;
} // namespace net
namespace assets {
class AssetSystem;
}
namespace platform {
class Platform;
}
namespace input {
class InputSystem;
}
namespace ui {
class EventSystem;
}
} // namespace engine
namespace sdk {
class IDeepLinks;
}

namespace game {

// The platform objects the game's services use, made by the executable (or by a test, with fakes).
struct PlatformServices {
    engine::Settings* Settings = nullptr;
    engine::IPreferences* Preferences = nullptr;
    engine::net::IHttpClient* HttpClient = nullptr;
    engine::net::IWebSocketFactory* WebSockets = nullptr;
    engine::assets::AssetSystem* Assets = nullptr;
    engine::TweenManager* Tweens = nullptr;
    engine::platform::Platform* Platform = nullptr;
    engine::input::InputSystem* Input = nullptr;
    engine::ui::EventSystem* UiEvents = nullptr;
    // The links the game is opened with.
    sdk::IDeepLinks* DeepLinks = nullptr;
};

// Binds each platform object that is set as a given instance (owned by whoever made it).
class PlatformBindsInstaller : public engine::di::IInstaller {
public:
    explicit PlatformBindsInstaller(PlatformServices services) : _services(services) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    PlatformServices _services;
};

} // namespace game
