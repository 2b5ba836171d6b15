#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Recycled memory for task coroutine frames and task states.
//
// Starting a task takes a block from the heap (its coroutine frame, with its state in front; a completion
// source's state alone takes one too) and ending it gives the block back; tasks start and end by the
// thousand. TaskFramePool keeps the freed blocks of each
// thread in free lists by size class and hands them out again, so a task that starts and ends costs no
// call into the heap once its sizes have been seen. Blocks above MaxPooledSize come from the heap. A
// thread keeps at most MaxCachedBytesPerClass of each size class (each kept block holds the length of the
// list from it on, so taking and giving back a block update no counter); what it keeps goes back to the
// heap when it ends. A block may be
// freed on another thread than the one that took it (it joins that thread's lists).
//
// Under AddressSanitizer the pool is bypassed (every block comes from the heap and goes back to it), so
// that a use of a frame or a state after its end is reported instead of landing in a recycled block; a
// memory that is given up before its block (an ended frame whose task state lives on) is poisoned.
#if defined(__SANITIZE_ADDRESS__)
#define LUMAKIN_TASK_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMAKIN_TASK_FRAME_POOL 0
#endif
#endif
#ifndef LUMAKIN_TASK_FRAME_POOL
#define LUMAKIN_TASK_FRAME_POOL 1
#endif
#if !LUMAKIN_TASK_FRAME_POOL
#include <sanitizer/asan_interface.h>
#endif

namespace engine::detail {

// Free lists by size class (steps of Granule bytes up to MaxPooledSize), holding at most
// MaxCachedBytesPerClass each. Trivially destructible, so a thread's lists need no guard: whoever owns lists
// calls ReleaseAll.
class TaskFrameFreeLists {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxPooledSize = 1024;
    static constexpr std::size_t MaxCachedBytesPerClass = 64 * 1024;

    void* Allocate(std::size_t size) {
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass <= ClassCount) {
            if (FreeBlock* block = _heads[sizeClass - 1]) {
                _heads[sizeClass - 1] = block->Next;
                return block;
            }
        }
        return AllocateFromHeap(size);
    }
    void Deallocate(void* block, std::size_t size) noexcept {
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass <= ClassCount && _armed && block) {
            FreeBlock* head = _heads[sizeClass - 1];
            const std::size_t length = head ? head->Length + 1 : 1;
            if (length * sizeClass * Granule <= MaxCachedBytesPerClass) {
                auto* freed = static_cast<FreeBlock*>(block);
                freed->Next = head;
                freed->Length = length;
                _heads[sizeClass - 1] = freed;
                return;
            }
        }
        DeallocateToHeap(block, size);
    }
    // Gives every kept block back to the heap; later frees go to the heap too.
    void ReleaseAll() noexcept;
    std::size_t CachedBytes() const {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < ClassCount; ++i) {
            if (_heads[i]) {
                bytes += _heads[i]->Length * (i + 1) * Granule;
            }
        }
        return bytes;
    }

    // Kept blocks are given back by the owner (ReleaseAll); until a list is armed, frees go to the heap.
    void Arm() {
        if (!_released) {
            _armed = true;
        }
    }

private:
    // A kept block: the next one of its list, and how many blocks the list holds from this one on.
    struct FreeBlock {
        FreeBlock* Next;
        std::size_t Length;
    };
    static_assert(sizeof(FreeBlock) <= Granule);
    static constexpr std::size_t ClassCount = MaxPooledSize / Granule;

    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + Granule - 1) / Granule; }
    void* AllocateFromHeap(std::size_t size);
    void DeallocateToHeap(void* block, std::size_t size) noexcept;

    FreeBlock* _heads[ClassCount] = {};
    // Keeps what is freed: from the arming to the release.
    bool _armed = false;
    bool _released = false;
};

#if LUMAKIN_TASK_FRAME_POOL
// Constant-initialized and trivially destructible: reached without a guard. Armed, with its release at
// the thread's end, by the thread's first allocation from the heap.
inline thread_local constinit TaskFrameFreeLists threadTaskFrameLists{};
#endif

// The calling thread's lists (or the heap, under AddressSanitizer).
class TaskFramePool {
public:
    static void* Allocate(std::size_t size) {
#if LUMAKIN_TASK_FRAME_POOL
        return threadTaskFrameLists.Allocate(size);
#else
        return ::operator new(size);
#endif
    }
    static void Deallocate(void* block, std::size_t size) noexcept {
#if LUMAKIN_TASK_FRAME_POOL
        threadTaskFrameLists.Deallocate(block, size);
#else
        ::operator delete(block, size);
#endif
    }
    static constexpr bool IsPooling() {
        return LUMAKIN_TASK_FRAME_POOL != 0;
    }
};

// Marks memory that is still allocated but must not be used (an ended frame whose block lives on), and
// gives it back before the block is freed. Only under AddressSanitizer; otherwise nothing.
inline void PoisonTaskMemory([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t size) noexcept {
#if !LUMAKIN_TASK_FRAME_POOL
    ASAN_POISON_MEMORY_REGION(memory, size);
#endif
}
inline void UnpoisonTaskMemory([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t size) noexcept {
#if !LUMAKIN_TASK_FRAME_POOL
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
#endif
}

// A coroutine promise that derives from this takes its frame from the pool.
struct PooledCoroutineFrame {
    static void* operator new(std::size_t size) { return TaskFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        TaskFramePool::Deallocate(frame, size);
    }
};

} // namespace engine::detail
