#pragma once

namespace game {

// How a companion model is built.
class NpcInstantiationArgs {
public:
    explicit NpcInstantiationArgs(bool enableEmotionController)
        : _enableEmotionController(enableEmotionController) {}

    bool EnableEmotionController() const { return _enableEmotionController; }

private:
    bool _enableEmotionController;
};

} // namespace game
