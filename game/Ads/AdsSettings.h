#pragma once

#include "engine/scene/Component.h"
#include "game/Utils/CodeStatics.h"

#include <string>
#include <utility>

namespace game {

// The ad service's configuration, set in the scene: the game's ids at the service and the test-mode switch.
// Debug builds always run in test mode.
class AdsSettings : public engine::scene::Component {
public:
    // Scene data.
    void SetAndroidGameId(std::string gameId) { _androidGameId = std::move(gameId); }
    void SetIOSGameId(std::string gameId) { _iOSGameId = std::move(gameId); }
    void SetTestMode(bool testMode) { _testMode = testMode; }
    // The build's flags; CodeStatics' unless a test sets others.
    void SetBuildFlags(BuildFlags flags) { _flags = flags; }

    const std::string& GetGameId() const { return _androidGameId; }
    bool TestMode() const { return _testMode || _flags.IsDebugVersion; }

private:
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = false;
    BuildFlags _flags = CodeStatics::Flags();
};

} // namespace game
