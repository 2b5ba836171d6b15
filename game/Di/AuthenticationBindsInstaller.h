/*
 * Declares the scene component through which a container receives the game's sign-in bindings.
 */
#pragma once

#include "engine/di/Container.h"
#include "engine/scene/Component.h"

namespace game {

class AuthenticationBindsInstaller : public engine::scene::Component, public engine::di::IInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
};

} // namespace game
