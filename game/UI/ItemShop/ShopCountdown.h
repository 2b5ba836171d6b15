#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Handle.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Label.h"

#include <functional>
#include <string>

namespace game {

// The shop's countdowns: a label that shows the time left until a moment, once a second.
class ShopCountdown {
public:
    static constexpr double IntervalSeconds = 1.0;

    // The prefix and "HH:MM:SS" of the time left: the hours, minutes and seconds components (whole days
    // not shown), zero once it has passed.
    static std::string Text(const std::string& prefix, engine::TimeSpan remaining);
    // While `keepGoing` holds and the token is not cancelled, writes the text into the label, then waits
    // a second. A cancellation of the token ends it quietly.
    static engine::Task<void> Run(engine::scene::Handle<engine::ui::Label> label, std::string prefix,
                                  engine::DateTime nextTime, std::function<bool()> keepGoing,
                                  engine::CancellationToken token, engine::FrameLoop& loop);
};

} // namespace game
