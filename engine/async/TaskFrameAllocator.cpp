/*
 * Handles what the inline free lists cannot: an allocation that finds no kept block goes to the
 * heap and arms the thread's lists, and the release at thread end empties them for good.
 */
#include "engine/async/TaskFrameAllocator.h"

namespace engine::detail {

namespace {

#if LUMAKIN_TASK_FRAME_POOL
// Gives the thread's kept blocks back when the thread ends.
struct ThreadListsRelease {
    ~ThreadListsRelease() { threadTaskFrameLists.ReleaseAll(); }
    void Arm() { threadTaskFrameLists.Arm(); }
};
thread_local ThreadListsRelease threadListsRelease;
#endif

} // namespace

void* TaskFrameFreeLists::AllocateFromHeap(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass > ClassCount) {
        return ::operator new(size);
    }
#if LUMAKIN_TASK_FRAME_POOL
    // After the release the lists stay unarmed, so blocks freed late in the thread's end are not
    // kept with nobody left to release them.
    if (!_armed && !_released && this == &threadTaskFrameLists) {
        threadListsRelease.Arm(); // registers the release at the thread's end
    }
#endif
    // Takes the whole class, since the block may be reused for its largest size: 20 bytes is class
    // 2, so 32.
    return ::operator new(sizeClass* Granule);
}

void TaskFrameFreeLists::DeallocateToHeap(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    ::operator delete(block, sizeClass > ClassCount ? size : sizeClass * Granule);
}

void TaskFrameFreeLists::ReleaseAll() noexcept {
    for (std::size_t i = 0; i < ClassCount; ++i) {
        while (FreeBlock* block = _heads[i]) {
            // The link lies inside the block, so it is read before the delete.
            _heads[i] = block->Next;
            ::operator delete(block, (i + 1) * Granule);
        }
    }
    _armed = false;
    _released = true;
}

} // namespace engine::detail
