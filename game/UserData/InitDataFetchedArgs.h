#pragma once

#include "game/UserData/InitData.h"

#include <memory>
#include <utility>

namespace game {

// Arguments of InitDataProvider's InitDataFetchedEvent: the snapshot just installed.
class InitDataFetchedArgs {
public:
    explicit InitDataFetchedArgs(std::shared_ptr<game::InitData> initData) : _initData(std::move(initData)) {}

    const std::shared_ptr<game::InitData>& InitData() const { return _initData; }

private:
    std::shared_ptr<game::InitData> _initData;
};

} // namespace game
