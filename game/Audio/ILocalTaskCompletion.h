#pragma once

namespace game {

// What a button sound asks of the care slot its button belongs to: whether the slot's task is already
// complete for today (the button then plays nothing).
class ILocalTaskCompletion {
public:
    virtual bool IsLocalTaskComplete() const = 0;

protected:
    ~ILocalTaskCompletion() = default;
};

} // namespace game
