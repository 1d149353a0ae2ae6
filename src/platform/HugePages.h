#pragma once
// Memory for large arrays in blocks the system may back with huge pages. A drawing of millions of
// elements is read into arrays that every later pass walks whole (extents, drawing, queries);
// with small pages such a walk spends nearly as long translating addresses as reading elements,
// and the kernel hands out the memory in hundreds of thousands of faults instead of hundreds.
//
// Blocks below 4 MiB, and every block in a build with AddressSanitizer (which then keeps checking
// them), come from operator new.

#include <cstddef>
#include <new>

namespace karvo {

// A block of at least `bytes` on a 2 MiB boundary, marked for huge pages (a hint: without them it
// works the same), or nullptr when the system has no memory for it.
void* MapHugePageBlock(size_t bytes) noexcept;
// Gives back a block of MapHugePageBlock; `bytes` is the size it was asked for.
void UnmapHugePageBlock(void* block, size_t bytes) noexcept;

// `bytes` of memory, aligned for any type; throws std::bad_alloc when there is none.
void* AllocateLargeBlock(size_t bytes);
// Frees a block of AllocateLargeBlock; `bytes` is the size it was asked for.
void FreeLargeBlock(void* block, size_t bytes) noexcept;

// The allocator of the element arrays: every instance shares one pool (the system's).
template <typename T> struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() noexcept = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }

    template <typename U> bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
};

} // namespace karvo
