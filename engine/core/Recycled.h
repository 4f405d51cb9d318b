// Storage reuse for objects made and dropped many times a frame (card records, lists): a class
// that derives from Recycled<Itself> puts its freed blocks on a free list, and the next object of
// the class takes one back instead of going through the heap. Main thread only, as every Ref.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>

namespace engine {

template <typename T>
class Recycled {
public:
    static void* operator new(std::size_t size) {
        static_assert(sizeof(T) >= sizeof(Block) && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (size != sizeof(T) || !free_) return ::operator new(size);
        Block* block = free_;
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(T));
        free_ = block->next;
        return block;
    }

    // Sized: a subclass of another size (a test's double) goes back to the heap.
    static void operator delete(void* storage, std::size_t size) {
        if (size != sizeof(T)) return ::operator delete(storage, size);
        auto* block = static_cast<Block*>(storage);
        block->next = free_;
        free_ = block;
        // Under AddressSanitizer a use after release still reports, as it would on the heap.
        ASAN_POISON_MEMORY_REGION(block, sizeof(T));
    }

protected:
    Recycled() = default;

private:
    struct Block {
        Block* next;
    };
    // As long as the most objects of the class alive at once; lives until the process ends.
    static inline Block* free_ = nullptr;
};

}  // namespace engine
