/*
 * Formats the time left and keeps a label up to date until the token is cancelled or keepGoing
 * turns false. The time is worked out anew from the loop's clock on each pass, not counted down,
 * so late wake-ups do not add up.
 */
#include "game/UI/ItemShop/ShopCountdown.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"

#include <algorithm>
#include <cstdio>

namespace game {

std::string ShopCountdown::Text(const std::string& prefix, engine::TimeSpan remaining) {
    // Negatives become zero, then fractions are cut: 90061.9 s gives 90061, shown as 01:01:01,
    // because 25 hours % 24 leaves 1.
    const std::int64_t seconds =
        std::max(remaining, engine::TimeSpan::Zero()).Ticks() / engine::TimeSpan::TicksPerSecond;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return prefix + clock;
}

engine::Task<void> ShopCountdown::Run(engine::scene::Handle<engine::ui::Label> label, std::string prefix,
                                      engine::DateTime nextTime, std::function<bool()> keepGoing,
                                      engine::CancellationToken token, engine::FrameLoop& loop) {
    while (!token.IsCancellationRequested() && keepGoing()) {
        // Without a label the write is skipped but the loop goes on.
        if (engine::ui::Label* text = label.Get()) {
            text->SetText(Text(prefix, nextTime - loop.Time().UtcNow()));
        }
        try {
            engine::Task<void> wait = engine::Delay(IntervalSeconds, token);
            co_await wait;
        } catch (const engine::OperationCanceledException&) {
            if (!token.IsCancellationRequested()) {
                throw; // the scene ended
            }
        }
    }
}

} // namespace game
