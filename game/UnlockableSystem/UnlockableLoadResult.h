#pragma once

#include <memory>

namespace game {

// The outcome of a load that does not fail.
template <class T> struct UnlockableLoadResult {
    bool IsSuccessful = false;
    std::shared_ptr<T> Unlockable;
};

} // namespace game
