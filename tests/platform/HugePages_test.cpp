// Blocks for large arrays: mapped on huge-page boundaries with their whole rounded size usable, and
// the allocator of the element arrays keeping what they hold as they grow and shrink.
#include "platform/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace karvo;

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

TEST(HugePages, AMappedBlockBeginsOnABoundaryAndHoldsWholePages) {
    for (const size_t bytes : {size_t{1}, kHugePage - 1, kHugePage, 5 * kHugePage + 17}) {
        void* block = MapHugePageBlock(bytes);
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePage, 0u) << bytes;
        // Every byte up to the end of the last page belongs to the block.
        const size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        auto* bytesOf = static_cast<unsigned char*>(block);
        std::memset(bytesOf, 0xA5, whole);
        EXPECT_EQ(bytesOf[0], 0xA5);
        EXPECT_EQ(bytesOf[whole - 1], 0xA5);
        UnmapHugePageBlock(block, bytes);
    }
    UnmapHugePageBlock(nullptr, 123); // nothing to give back
}

TEST(HugePages, ElementArraysKeepTheirContentsThroughGrowthAndTrimming) {
    // From a few bytes to well past the size that gets a mapping of its own, and back.
    std::vector<double, HugePageAllocator<double>> values;
    for (int i = 0; i < 1500000; ++i)
        values.push_back(i * 0.5);
    values.resize(1000);
    values.shrink_to_fit();
    ASSERT_EQ(values.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(values[static_cast<size_t>(i)], i * 0.5);
    std::vector<double, HugePageAllocator<double>> copy(values);
    EXPECT_EQ(copy, values);
}

} // namespace
