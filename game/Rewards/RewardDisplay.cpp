/*
 * Fills one reward line; the model is stored first, so GetRewardModel answers even when the image
 * or label is absent.
 */
#include "game/Rewards/RewardDisplay.h"

#include <string>
#include <utility>

namespace game {

void RewardDisplay::Setup(const game::RewardModel& rewardModel, engine::ui::SpriteHandle icon) {
    _rewardModel = rewardModel;
    if (engine::ui::Image* image = _icon.Get()) {
        image->SetSprite(std::move(icon));
    }
    if (engine::ui::Label* label = _amount.Get()) {
        label->SetText(std::to_string(rewardModel.Amount));
    }
}

} // namespace game
