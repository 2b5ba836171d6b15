#pragma once

namespace game {

// Where a reward slot stands.
enum class RewardState {
    Locked = 0,               // not open yet
    UnlockedNotClaimable = 1, // reached, but an earlier reward must be claimed first
    UnlockedClaimable = 2,    // the next reward to claim
    Claimed = 3,              // already claimed
};

} // namespace game
