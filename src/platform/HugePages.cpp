#include "platform/HugePages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace karvo {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this a block is not worth a mapping of its own.
constexpr size_t kLargeBlockBytes = size_t{4} << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLargeBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLargeBlocks = false;
#else
constexpr bool kMapLargeBlocks = true;
#endif
#else
constexpr bool kMapLargeBlocks = true;
#endif

bool Mapped(size_t bytes) {
    return kMapLargeBlocks && bytes >= kLargeBlockBytes;
}

size_t MappedSize(size_t bytes) {
    return (std::max<size_t>(bytes, 1) + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* MapHugePageBlock(size_t bytes) noexcept {
    // A huge page must begin on a 2 MiB boundary: map one more, then give back what lies before
    // the first boundary and after the block.
    const size_t size = MappedSize(bytes);
    void* mapping =
        ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    char* const start = static_cast<char*>(mapping);
    const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
    char* const block = start + lead;
    if (lead > 0) ::munmap(start, lead);
    ::munmap(block + size, kHugePage - lead);
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void UnmapHugePageBlock(void* block, size_t bytes) noexcept {
    if (block != nullptr) ::munmap(block, MappedSize(bytes));
}

void* AllocateLargeBlock(size_t bytes) {
    if (!Mapped(bytes)) return ::operator new(bytes);
    void* block = MapHugePageBlock(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
    if (block == nullptr) return;
    if (Mapped(bytes))
        UnmapHugePageBlock(block, bytes);
    else
        ::operator delete(block);
}

} // namespace karvo
