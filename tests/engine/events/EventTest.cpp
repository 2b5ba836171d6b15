/*
 * Pins down how Event calls its handlers: in subscription order, from a snapshot taken when Raise
 * starts, with exceptions passed on to the caller. The tests change the subscriptions, or destroy
 * the event, between or during raises and then check which handlers ran.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
struct Args {
    int Value = 0;
};

struct Listener {
    std::vector<std::string>* trace;
    std::string name;
    void OnEvent(const void*, const Args& args) { trace->push_back(name + std::to_string(args.Value)); }
};
} // namespace

TEST(EventTest, HandlersRunInSubscriptionOrderWithSenderAndArgs) {
    Event<Args, std::string> event;
    std::string sender = "me";
    std::vector<std::string> trace;
    event.Subscribe(
        [&](std::string* s, const Args& a) { trace.push_back(*s + "1:" + std::to_string(a.Value)); });
    event.Subscribe(
        [&](std::string* s, const Args& a) { trace.push_back(*s + "2:" + std::to_string(a.Value)); });
    event.Raise(&sender, Args{5});
    EXPECT_EQ(trace, (std::vector<std::string>{"me1:5", "me2:5"}));
}

TEST(EventTest, RaiseUsesASnapshot) {
    Event<Args> event;
    std::vector<std::string> trace;
    Event<Args>::Connection second;
    // In the first raise this handler disconnects the second, which is then skipped although the
    // snapshot holds it, and adds one that isn't in the snapshot. The next raise calls that one,
    // but not the further one added during it.
    event.Subscribe([&](const void*, const Args&) {
        trace.push_back("first");
        second.Disconnect();
        event.Subscribe([&](const void*, const Args&) { trace.push_back("added"); });
    });
    second = event.Subscribe([&](const void*, const Args&) { trace.push_back("second"); });
    event.Raise(nullptr, Args{});
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    trace.clear();
    event.Raise(nullptr, Args{});
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, UnsubscribeByHandlerIdentityRemovesTheLatestMatch) {
    Event<Args> event;
    std::vector<std::string> trace;
    Listener a{&trace, "a"};
    Listener b{&trace, "b"};
    event.Subscribe(&a, &Listener::OnEvent);
    event.Subscribe(&b, &Listener::OnEvent);
    event.Subscribe(&a, &Listener::OnEvent);
    // The order is a, b, a. Removing the last a leaves a1, b1; removing the first would have given
    // b1, a1.
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnEvent));
    event.Raise(nullptr, Args{1});
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnEvent));
    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnEvent));
    event.Subscribe(&a, &Listener::OnEvent); // remove and add again, as views do on disable/enable
    trace.clear();
    event.Raise(nullptr, Args{2});
    EXPECT_EQ(trace, (std::vector<std::string>{"b2", "a2"}));

    int keyed = 0;
    // An address serves as the key for a lambda, which has no identity to compare.
    event.Subscribe(&keyed, [&](const void*, const Args&) { ++keyed; });
    EXPECT_TRUE(event.Unsubscribe(&keyed));
    event.Raise(nullptr, Args{});
    EXPECT_EQ(keyed, 0);
}

TEST(EventTest, ScopedConnectionsEndWithTheirOwnerAndOutliveTheEvent) {
    auto event = std::make_unique<Event<Args>>();
    int calls = 0;
    {
        // Leaving the block disconnects this handler, so the raise after it leaves calls at 1.
        Event<Args>::ScopedConnection scoped = event->Subscribe([&](const void*, const Args&) { ++calls; });
        event->Raise(nullptr, Args{});
    }
    event->Raise(nullptr, Args{});
    EXPECT_EQ(calls, 1);
    Event<Args>::ScopedConnection survivor = event->Subscribe([&](const void*, const Args&) { ++calls; });
    event.reset();
    // A connection that outlives its event reports itself disconnected rather than reaching into
    // the deleted event.
    EXPECT_FALSE(survivor.IsConnected());
}

TEST(EventTest, SubscriberCountHook) {
    Event<EmptyArgs> event;
    std::vector<std::size_t> counts;
    event.SetSubscriberCountChanged([&](std::size_t n) { counts.push_back(n); });
    auto c1 = event.Subscribe([](const void*, const EmptyArgs&) {});
    auto c2 = event.Subscribe([](const void*, const EmptyArgs&) {});
    c1.Disconnect();
    // Disconnecting twice changes nothing, so the hook is not called and 1 appears once after the
    // 2.
    c1.Disconnect();
    c2.Disconnect();
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 1, 0}));
}

TEST(EventTest, HandlerExceptionsPropagateAndStopTheRaise) {
    Event<Args> event;
    int after = 0;
    event.Subscribe([](const void*, const Args&) { throw std::runtime_error("handler"); });
    event.Subscribe([&](const void*, const Args&) { ++after; });
    EXPECT_THROW(event.Raise(nullptr, Args{}), std::runtime_error);
    EXPECT_EQ(after, 0);
    // A throw doesn't cost the handler its subscription.
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(EventTest, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<Args>>();
    bool secondRan = false;
    // The running lambda was subscribed to the event it deletes, so Raise has to keep the handlers
    // alive by itself. Unlike a disconnect, destruction doesn't skip the handlers that are left.
    event->Subscribe([&](const void*, const Args&) { event.reset(); });
    event->Subscribe([&](const void*, const Args&) { secondRan = true; });
    event->Raise(nullptr, Args{});
    EXPECT_TRUE(secondRan) << "the snapshot outlives the event";
}
