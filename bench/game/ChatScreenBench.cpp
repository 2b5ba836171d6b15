#include "bench/AllocationCounter.h"
#include "bench/game/RunningGame.h"
#include "engine/ui/InputField.h"
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <string>

namespace {

// The chat's main thread with Bramble holds `count` messages, the player's and Bramble's in turn.
void SeedConversation(engine::di::Container& container, int count) {
    if (count == 0) {
        return; // an empty thread: Bramble greets the player
    }
    auto history = container.Resolve<game::AiNpcChatMessageHistoryProvider>()->GetMainChatMessageHistory(
        bench::RunningGame::Bramble);
    history->SetConversationId("seeded-conversation");
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            history->AppendMessage(game::ChatMessageSource::User,
                                   "Message " + std::to_string(i) + ": what did you do today?", false);
        } else {
            history->AppendMessage(game::ChatMessageSource::Npc,
                                   "Reply " + std::to_string(i) +
                                       ": I watched the clouds for a while. *They looked like sheep.* "
                                       "Then I tidied the room and waited for you!",
                                   false);
        }
    }
}

// Lands in the chat, or marks the benchmark failed.
bool Land(benchmark::State& state, bench::RunningGame& game, std::size_t bubbles) {
    try {
        game.LandInTheChat(bubbles);
        return true;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return false;
    }
}

// An idle frame of the chat screen (nothing typing, nothing sent) with that many messages on it; the
// seeded count 0 is the greeting alone. Counters: the bubbles shown and the heap allocations per frame.
void BM_ChatScreenIdleFrame(benchmark::State& state) {
    const int seeded = static_cast<int>(state.range(0));
    bench::RunningGame game(
        [seeded](engine::di::Container& container) { SeedConversation(container, seeded); });
    if (!Land(state, game, seeded == 0 ? 1 : static_cast<std::size_t>(seeded))) {
        return;
    }
    // Ten seconds of frames to settle first: the companion's first blink (4 to 8 s after it is made) gives
    // its blinking eyes a material of their own, once.
    constexpr int SettleFrames = 600;
    for (int frame = 0; frame < SettleFrames; ++frame) {
        game.Step();
    }
    // Ten seconds of frames for the allocations (the timed run below may cross the hourly happiness
    // refresh, whose network call allocates).
    constexpr int CountedFrames = 600;
    const bench::AllocationScope allocations;
    for (int frame = 0; frame < CountedFrames; ++frame) {
        game.Step();
    }
    const std::size_t allocated = allocations.Allocations();
    for (auto _ : state) {
        game.Step();
    }
    state.counters["bubbles"] = static_cast<double>(game.BubbleCount());
    state.counters["allocs/frame"] = static_cast<double>(allocated) / CountedFrames;
}
BENCHMARK(BM_ChatScreenIdleFrame)->Arg(0)->Arg(60)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Typing 10,000 characters into the chat's input field (one typed chunk, a character at a time as a
// keyboard types them), and the frame that follows.
void BM_ChatInputTyping(benchmark::State& state) {
    bench::RunningGame game;
    if (!Land(state, game, 1)) {
        return;
    }
    std::string typed;
    const std::string words = "the quick brown fox jumps over a lazy dog and then it naps. ";
    while (typed.size() < 10000) {
        typed += words;
    }
    typed.resize(10000);
    auto& field = game.ui.GetComponent<engine::ui::InputField>(bench::RunningGame::InputPath);
    for (auto _ : state) {
        state.PauseTiming();
        field.SetText("");
        game.Step();
        state.ResumeTiming();
        game.ui.Type(bench::RunningGame::InputPath, typed);
        game.Step();
    }
    state.counters["characters"] = static_cast<double>(typed.size());
}
BENCHMARK(BM_ChatInputTyping)->Unit(benchmark::kMillisecond);

} // namespace
