#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/Rewards/Data/RewardModel.h"

namespace game {

// One line of a reward slot: the currency's picture and the amount.
class RewardDisplay : public engine::scene::Component {
public:
    // Scene values.
    void SetParts(engine::ui::Image* icon, engine::ui::Label* amount) {
        _icon = icon;
        _amount = amount;
    }

    // Shows the amount in decimal and the picture (none when `icon` is empty).
    void Setup(const game::RewardModel& rewardModel, engine::ui::SpriteHandle icon);

    const game::RewardModel& GetRewardModel() const { return _rewardModel; }

private:
    engine::scene::Handle<engine::ui::Image> _icon;
    engine::scene::Handle<engine::ui::Label> _amount;
    game::RewardModel _rewardModel;
};

} // namespace game
