/*
 * Registers the platform objects held in the services struct with the container, one by one, and
 * passes over those that are null, so a partly filled struct is accepted.
 */
#include "game/Di/PlatformBindsInstaller.h"

#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/input/InputSystem.h"
#include "engine/net/IHttpClient.h"
#include "engine/net/WebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/IPreferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "sdk/deeplinks/IDeepLinks.h"

namespace game {

namespace {
// T is deduced from the field's declared type, so an HTTP client is bound as
// engine::net::IHttpClient, whatever its concrete class.
template <class T> void BindIfSet(engine::di::Container& container, T* instance) {
    if (instance) {
        container.Bind<T>().FromInstance(instance);
    }
}
} // namespace

// A skipped service gets no binding from here, not a binding to null.
void PlatformBindsInstaller::InstallBindings(engine::di::Container& container) {
    BindIfSet(container, _services.Settings);
    BindIfSet(container, _services.Preferences);
    BindIfSet(container, _services.HttpClient);
    BindIfSet(container, _services.WebSockets);
    BindIfSet(container, _services.Assets);
    BindIfSet(container, _services.Tweens);
    BindIfSet(container, _services.Platform);
    BindIfSet(container, _services.Input);
    BindIfSet(container, _services.UiEvents);
    BindIfSet(container, _services.DeepLinks);
}

} // namespace game
