// The composite record's byte layout: field offsets, little-endian singles, the padded
// name, the bytes used per label count, and the round trip through the bytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "shared/composite_record.h"

namespace {

using namespace shared;

// The layout written out: bytes 1-12 the name, then EASTING, NORTHING, MID_BEN, DELTA, ROCK
// and GRADES(1) to GRADES(5), 4 bytes each: 12 + 4 x 10 = 52.
TEST(CompositeRecord, OffsetsAreTheLayout) {
    EXPECT_EQ(COMPOSITE_RECORD_LENGTH, 52);
    EXPECT_EQ(DH_NAME_OFFSET, 0u);
    EXPECT_EQ(DH_NAME_LENGTH, 12u);
    EXPECT_EQ(EASTING_OFFSET, 12u);
    EXPECT_EQ(NORTHING_OFFSET, 16u);
    EXPECT_EQ(MID_BEN_OFFSET, 20u);
    EXPECT_EQ(DELTA_OFFSET, 24u);
    EXPECT_EQ(ROCK_OFFSET, 28u);
    EXPECT_EQ(GRADES_OFFSET, 32u);
}

TEST(CompositeRecord, FieldsLieAtTheirOffsetsLeastSignificantByteFirst) {
    CompositeRecord r{};
    recio::assign(r.DH_NAME, "DH-7");
    r.EASTING = 1.0f;     // 3F800000
    r.NORTHING = -2.0f;   // C0000000
    r.MID_BEN = 3405.0f;  // 4554D000
    r.DELTA = 0.5f;       // 3F000000
    r.ROCK = 23.0f;       // 41B80000
    r.GRADES[1] = MISSING_VALUE;  // C479FF5C
    r.GRADES[5] = 0.004f;         // 3B83126F
    CompositeBytes b{};
    pack_composite_record(r, b);
    const auto at = [&](std::size_t offset) {
        return std::to_integer<std::uint32_t>(b[offset]) | std::to_integer<std::uint32_t>(b[offset + 1]) << 8 |
               std::to_integer<std::uint32_t>(b[offset + 2]) << 16 | std::to_integer<std::uint32_t>(b[offset + 3]) << 24;
    };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 12), "DH-7        ");
    EXPECT_EQ(b[12], std::byte{0x00});
    EXPECT_EQ(b[15], std::byte{0x3F});
    EXPECT_EQ(at(12), 0x3F800000u);
    EXPECT_EQ(at(16), 0xC0000000u);
    EXPECT_EQ(at(20), 0x4554D000u);
    EXPECT_EQ(at(24), 0x3F000000u);
    EXPECT_EQ(at(28), 0x41B80000u);
    EXPECT_EQ(at(32), 0xC479FF5Cu);
    EXPECT_EQ(at(48), 0x3B83126Fu);
    EXPECT_EQ(record_real(b, 20), 3405.0f);

    CompositeRecord back{};
    unpack_composite_record(b, back);
    EXPECT_EQ(back.DH_NAME, r.DH_NAME);
    EXPECT_EQ(back.NORTHING, -2.0f);
    EXPECT_EQ(back.GRADES[1], MISSING_VALUE);
    EXPECT_EQ(back.GRADES[5], 0.004f);

    set_record_real(b, 12, 455999.75f);
    unpack_composite_record(b, back);
    EXPECT_EQ(back.EASTING, 455999.75f);
}

// The name and five singles take 12 + 5 * 4 = 32 bytes, and each label adds 4, so five labels give
// 52. A negative count is treated as zero.
TEST(CompositeRecord, BytesUsedFollowTheLabels) {
    EXPECT_EQ(composite_bytes_used(-1), 32u);
    EXPECT_EQ(composite_bytes_used(0), 32u);
    EXPECT_EQ(composite_bytes_used(1), 36u);
    EXPECT_EQ(composite_bytes_used(5), 52u);
}

}  // namespace
