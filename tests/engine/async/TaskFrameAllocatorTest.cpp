#include "engine/async/TaskFrameAllocator.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LUMAKIN_TEST_ASAN 1
#endif

using engine::detail::TaskFrameFreeLists;
using engine::detail::TaskFramePool;

namespace {

// Lists owned by a test: armed like a thread's, released at the end.
struct OwnedLists {
    OwnedLists() { lists.Arm(); }
    ~OwnedLists() { lists.ReleaseAll(); }
    TaskFrameFreeLists lists;
};

// The address of the frame of the coroutine that awaits it.
struct FrameAddress {
    void*& address;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) noexcept {
        address = handle.address();
        return false; // go on at once
    }
    void await_resume() const noexcept {}
    void Abandon() {}
};

engine::Task<int> Tell(void*& frame, engine::Task<void> gate) {
    FrameAddress tell{frame};
    co_await tell;
    co_await gate;
    co_return 1;
}

} // namespace

TEST(TaskFrameFreeLists, AFreedBlockServesTheNextAllocationOfItsSizeClass) {
    OwnedLists owned;
    void* block = owned.lists.Allocate(40);
    owned.lists.Deallocate(block, 40);
    EXPECT_EQ(owned.lists.CachedBytes(), 48u);
    EXPECT_EQ(owned.lists.Allocate(33), block) << "33 to 48 bytes share one class";
    EXPECT_EQ(owned.lists.CachedBytes(), 0u);

    void* small = owned.lists.Allocate(16);
    EXPECT_NE(small, block);
    owned.lists.Deallocate(small, 16);
    void* other = owned.lists.Allocate(40);
    EXPECT_NE(other, small) << "a block of another class is not handed out";
    owned.lists.Deallocate(other, 40);
    owned.lists.Deallocate(block, 40);
}

TEST(TaskFrameFreeLists, LargeBlocksAndBlocksBeyondTheCapGoBackToTheHeap) {
    OwnedLists owned;
    void* large = owned.lists.Allocate(TaskFrameFreeLists::MaxPooledSize + 1);
    owned.lists.Deallocate(large, TaskFrameFreeLists::MaxPooledSize + 1);
    EXPECT_EQ(owned.lists.CachedBytes(), 0u);

    // Each class keeps up to its cap; a full class leaves the others room.
    std::vector<void*> blocks;
    const std::size_t count =
        TaskFrameFreeLists::MaxCachedBytesPerClass / TaskFrameFreeLists::MaxPooledSize + 3;
    for (std::size_t i = 0; i < count; ++i) {
        blocks.push_back(owned.lists.Allocate(TaskFrameFreeLists::MaxPooledSize));
    }
    for (void* block : blocks) {
        owned.lists.Deallocate(block, TaskFrameFreeLists::MaxPooledSize);
    }
    EXPECT_EQ(owned.lists.CachedBytes(), TaskFrameFreeLists::MaxCachedBytesPerClass);
    void* small = owned.lists.Allocate(64);
    owned.lists.Deallocate(small, 64);
    EXPECT_EQ(owned.lists.CachedBytes(), TaskFrameFreeLists::MaxCachedBytesPerClass + 64);

    // Taking blocks back makes room again, up to the cap.
    for (std::size_t i = 0; i < count; ++i) {
        blocks[i] = owned.lists.Allocate(TaskFrameFreeLists::MaxPooledSize);
    }
    EXPECT_EQ(owned.lists.CachedBytes(), 64u);
    for (void* block : blocks) {
        owned.lists.Deallocate(block, TaskFrameFreeLists::MaxPooledSize);
    }
    EXPECT_EQ(owned.lists.CachedBytes(), TaskFrameFreeLists::MaxCachedBytesPerClass + 64);
}

TEST(TaskFrameFreeLists, KeepsNothingUnlessArmedNorAfterRelease) {
    TaskFrameFreeLists lists; // not armed: a thread that never allocated keeps what it frees
    lists.Deallocate(::operator new(32), 32);
    EXPECT_EQ(lists.CachedBytes(), 0u);
    lists.Arm();
    lists.Deallocate(lists.Allocate(32), 32);
    EXPECT_EQ(lists.CachedBytes(), 32u);
    lists.ReleaseAll();
    EXPECT_EQ(lists.CachedBytes(), 0u);
    lists.Arm();
    lists.Deallocate(lists.Allocate(32), 32);
    EXPECT_EQ(lists.CachedBytes(), 0u) << "released lists stay released";
}

TEST(TaskFramePool, ATaskStateFreedOnAnotherThreadIsFine) {
    engine::TaskCompletionSource<int> source;
    engine::Task<int> task = source.GetTask();
    source.SetResult(7);
    std::thread([moved = std::move(task)]() mutable { EXPECT_EQ(moved.Result(), 7); }).join();

    // A coroutine's state shares its block with the frame: the block goes back on the other thread.
    engine::FrameLoop loop;
    void* frame = nullptr;
    engine::TaskCompletionSource<> gate;
    engine::Task<int> coroutine = Tell(frame, gate.GetTask());
    gate.SetResult();
    std::thread([moved = std::move(coroutine)]() mutable { EXPECT_EQ(moved.Result(), 1); }).join();
}

// Under AddressSanitizer the pool is bypassed, so a frame's memory is poisoned once the task has ended and
// a use after its end is reported, even while the task's handles (whose state shares the frame's block) live;
// otherwise the next task of the same shape takes the same frame.
TEST(TaskFramePool, AnEndedFrameIsPoisonedUnderTheSanitizerAndRecycledOtherwise) {
    engine::FrameLoop loop;
    void* first = nullptr;
    {
        engine::TaskCompletionSource<> gate;
        engine::Task<int> task = Tell(first, gate.GetTask());
        ASSERT_NE(first, nullptr);
#ifdef LUMAKIN_TEST_ASAN
        EXPECT_FALSE(__asan_address_is_poisoned(first));
#endif
        gate.SetResult();
#ifdef LUMAKIN_TEST_ASAN
        EXPECT_TRUE(__asan_address_is_poisoned(first)) << "the ended frame is poisoned while its task lives";
#endif
        ASSERT_EQ(task.Result(), 1);
    }
#ifdef LUMAKIN_TEST_ASAN
    EXPECT_FALSE(TaskFramePool::IsPooling());
    EXPECT_TRUE(__asan_address_is_poisoned(first)) << "the ended frame went back to the heap";
#else
    if (TaskFramePool::IsPooling()) {
        void* second = nullptr;
        engine::TaskCompletionSource<> gate;
        engine::Task<int> task = Tell(second, gate.GetTask());
        EXPECT_EQ(second, first);
        gate.SetResult();
    }
#endif
}
