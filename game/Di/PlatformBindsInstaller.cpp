#include "game/Di/PlatformBindsInstaller.h"

#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/net/IHttpClient.h"
#include "engine/net/WebSocket.h"
#include "engine/prefs/IPreferences.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {
template <class T> void BindIfSet(engine::di::Container& container, T* instance) {
    if (instance) {
        container.Bind<T>().FromInstance(instance);
    }
}
} // namespace

void PlatformBindsInstaller::InstallBindings(engine::di::Container& container) {
    BindIfSet(container, _services.Settings);
    BindIfSet(container, _services.Preferences);
    BindIfSet(container, _services.HttpClient);
    BindIfSet(container, _services.WebSockets);
    BindIfSet(container, _services.Assets);
    BindIfSet(container, _services.Tweens);
}

} // namespace game
