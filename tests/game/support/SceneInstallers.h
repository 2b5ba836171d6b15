#pragma once

#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "sdk/facebook/IFacebookSdk.h"

namespace testsupport {

// For a scene being built: the game's installers on a "SceneContext" object, in the scene's order, over
// these platform objects, with `auth` bound as the sign-in facade in place of the authentication
// installer and `facebook` as the social SDK. Answers the global installer (on that object), whose scene
// references the caller sets.
inline game::GlobalBindsInstaller& AddGameInstallers(engine::scene::Scene& scene,
                                                     engine::di::SceneContext& context,
                                                     const game::PlatformServices& platform,
                                                     game::IOrvellsFirebaseAuth& auth,
                                                     sdk::IFacebookSdk& facebook) {
    engine::scene::GameObject& installers = scene.CreateObject("SceneContext");
    auto& global = installers.AddComponent<game::GlobalBindsInstaller>();
    context.AddInstaller<game::PlatformBindsInstaller>(platform);
    context.AddInstaller(installers.AddComponent<game::AiNpcBindsInstaller>());
    context.AddInstaller(installers.AddComponent<game::EndpointBindsInstaller>());
    context.AddInstaller(global);
    context.GetContainer().Bind<game::IOrvellsFirebaseAuth>().FromInstance(auth);
    context.GetContainer().Bind<sdk::IFacebookSdk>().FromInstance(&facebook);
    return global;
}

} // namespace testsupport
