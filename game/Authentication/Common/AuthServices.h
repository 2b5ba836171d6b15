#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The bindings of the sign-in provider handlers.
class AuthServices {
public:
    // Binds the four roles, each to one shared instance, in this order: anonymous, Google, Apple (the
    // handler that refuses), Facebook. Needs sdk::IGoogleSignIn, sdk::IFacebookSdk and engine::Settings.
    static void InstallBindings(engine::di::Container& container);
};

} // namespace game
