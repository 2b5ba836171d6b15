#pragma once

// LUMAKIN_PROD_BUILD is set by the build (CMake option LUMAKIN_PROD) for every user of the game library.
#ifndef LUMAKIN_PROD_BUILD
#error "LUMAKIN_PROD_BUILD must be defined by the build"
#endif

namespace game {

// The two build flags; a build sets exactly one of them.
struct BuildFlags {
    bool IsProdVersion = false;
    bool IsDebugVersion = false;
};

// The flags of this build, fixed when the game is built: the shipped build is a production build.
struct CodeStatics {
    static constexpr bool IsProdVersion = LUMAKIN_PROD_BUILD != 0;
    static constexpr bool IsDebugVersion = !IsProdVersion;

    static constexpr BuildFlags Flags() { return BuildFlags{IsProdVersion, IsDebugVersion}; }
};

} // namespace game
