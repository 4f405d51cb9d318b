// Storage reuse for objects made and dropped many times a frame (card records, lists): a class
// that derives from Recycled<Itself> keeps its freed blocks, and the next object of the class
// takes one back instead of going through the heap. Main thread only, as every Ref.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>

namespace engine {

template <typename T>
class Recycled {
public:
    // Freed blocks kept for reuse at most; more than this many dropped at once go to the heap.
    static constexpr std::size_t kKeptBlocks = 256;

    static void* operator new(std::size_t size) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (size != sizeof(T) || kept_ == 0) return ::operator new(size);
        void* block = blocks_[--kept_];
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(T));
        return block;
    }

    // Sized: a subclass of another size (a test's double) goes back to the heap.
    static void operator delete(void* block, std::size_t size) {
        // Unsized: clang leaves sized deallocation off unless asked.
        if (size != sizeof(T) || kept_ == kKeptBlocks) return ::operator delete(block);
        blocks_[kept_++] = block;
        // Under AddressSanitizer a use after release still reports, as it would on the heap.
        ASAN_POISON_MEMORY_REGION(block, sizeof(T));
    }

protected:
    Recycled() = default;

private:
    // Kept outside the blocks, so that a freed block holds nothing and the leak checker still
    // sees every one. Lives until the process ends.
    static inline void* blocks_[kKeptBlocks] = {};
    static inline std::size_t kept_ = 0;
};

}  // namespace engine
