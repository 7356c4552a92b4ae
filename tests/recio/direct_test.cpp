// Direct-access records: placement at (k-1) x length, the zero fill of a short write,
// partial reads, the reads that fail, and the file written back from memory.
#include <gtest/gtest.h>

#include <cstring>

#include "recio/errors.h"
#include "recio/recio.h"
#include "run_end_check.h"

namespace recio {
namespace {

using testing::ends_run;
using testing::file_text;

class Direct : public testing::InFreshFolder {};

// The span refers to the caller's characters without copying them. A temporary string passed here
// lives until the end of the full expression, long enough for the write call around it.
std::span<const std::byte> bytes_of(std::string_view text) { return std::as_bytes(std::span(text.data(), text.size())); }

std::string read_text(std::int32_t unit, std::int32_t record, std::size_t size) {
    // The question marks would show up in the comparison if the read left part of the buffer
    // unfilled.
    std::string text(size, '?');
    read_record(unit, record, std::as_writable_bytes(std::span(text.data(), text.size())));
    return text;
}

TEST_F(Direct, RecordsStandAtTheirPlaceAndShortWritesFillWithZeros) {
    open(12, "COMP.BIN", Status::Unknown, Access::Direct, 8);
    // Record 3 goes first, at byte (3 - 1) x 8 = 16, so the file has to grow past two records not
    // yet written.
    write_record(12, 3, bytes_of("ABC"));
    write_record(12, 1, bytes_of("12345678"));
    // The shorter text replaces the whole record: none of the old 345678 may remain behind it.
    write_record(12, 1, bytes_of("XY"));
    EXPECT_EQ(read_text(12, 1, 8), std::string("XY\0\0\0\0\0\0", 8));
    EXPECT_EQ(read_text(12, 3, 2), "AB");
    EXPECT_EQ(read_text(12, 2, 8), std::string(8, '\0'));  // a record between two written ones
    close(12);
    EXPECT_EQ(file_text("COMP.BIN"), std::string("XY\0\0\0\0\0\0" "\0\0\0\0\0\0\0\0" "ABC\0\0\0\0\0", 24));

    // Reopened, the file's records are there again.
    open(12, "COMP.BIN", Status::Old, Access::Direct, 8);
    EXPECT_EQ(read_text(12, 3, 8), std::string("ABC\0\0\0\0\0", 8));
}

TEST_F(Direct, FailedTransfersAreRunTimeErrors) {
    open(12, "", Status::Scratch, Access::Direct, 52);
    // This makes record 3 the last one, so record 4 is the first past the end, while record 1
    // exists and its read below fails on length alone.
    write_record(12, 3, bytes_of("composite"));
    struct Case {
        const char* id;
        std::int32_t record;
        std::size_t size;
        const char* diagnostic;
    };
    // Record 2000000000 would start near byte 1.04E11, beyond 32 bits. The smallest 32-bit number
    // cannot have 1 subtracted from it in 32 bits, so the check for numbers below 1 must come
    // before the offset is worked out.
    const Case reads[] = {
        {"past the end", 4, 52, "run-time error F6503: READ(unit 12) - record past the end of the file"},
        {"far past the end", 2000000000, 1, "run-time error F6503: READ(unit 12) - record past the end of the file"},
        {"record 0", 0, 52, "run-time error F6404: READ(unit 12) - record number less than 1"},
        {"negative record", -2147483647 - 1, 52, "run-time error F6404: READ(unit 12) - record number less than 1"},
        {"longer than a record", 1, 53, "run-time error F6402: READ(unit 12) - more data than the record length"},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(ends_run([&] { read_text(12, c.record, c.size); }, 1, c.diagnostic));
    }
    EXPECT_TRUE(ends_run([] { write_record(12, 0, bytes_of("x")); }, 1,
                         "run-time error F6404: WRITE(unit 12) - record number less than 1"));
    EXPECT_TRUE(ends_run([] { write_record(12, 1, bytes_of(std::string(53, 'x'))); }, 1,
                         "run-time error F6402: WRITE(unit 12) - more data than the record length"));
    EXPECT_TRUE(ends_run([] { open(13, "", Status::Scratch, Access::Direct, 0); }, 1,
                         "run-time error F6104: OPEN(unit 13) - record length less than 1"));
    // This has to run before unit 14 is opened below, after which the same read fails for its
    // access instead.
    EXPECT_TRUE(ends_run([] { read_text(14, 1, 4); }, 1, "run-time error F6201: READ(unit 14) - unit not open"));
    open(14, "", Status::Unknown);
    EXPECT_TRUE(ends_run([] { read_text(14, 1, 4); }, 1,
                         "run-time error F6202: READ(unit 14) - access does not match the unit"));
}

// Enough records that the memory is written back while the unit is open, some of them
// rewritten afterwards: the file ends with every record's last value.
TEST_F(Direct, FileHoldsEveryRecordAfterWriteBack) {
    constexpr std::int32_t LENGTH = 52;
    constexpr std::int32_t RECORDS = 200000;
    // The record number fills the first four bytes and the tag the rest, so a record written to
    // the wrong place is noticed even where the tags agree.
    auto record_text = [](std::int32_t k, char tag) {
        std::string text(LENGTH, tag);
        std::memcpy(text.data(), &k, sizeof k);
        return text;
    };
    open(12, "COMP.BIN", Status::Unknown, Access::Direct, LENGTH);
    for (std::int32_t k = 1; k <= RECORDS; ++k) write_record(12, k, bytes_of(record_text(k, 'a')));
    // This rewrites 21 records spread over the file: 7, 9980, 19953 and so on up to 199467.
    for (std::int32_t k = 7; k <= RECORDS; k += 9973) write_record(12, k, bytes_of(record_text(k, 'b')));
    // While the unit is open a read must give the rewritten text, wherever the record is held at
    // that moment.
    EXPECT_EQ(read_text(12, 7, LENGTH), record_text(7, 'b'));
    close(12);
    const std::string file = file_text("COMP.BIN");
    // The size is settled first because compare throws when its start lies past the end of the
    // string.
    ASSERT_EQ(file.size(), std::size_t{LENGTH} * RECORDS);
    for (std::int32_t k = 1; k <= RECORDS; ++k) {
        // This picks the same records as the rewriting loop: for k = 9980, 9973 % 9973 is 0 and
        // the tag is b.
        const char tag = (k - 7) % 9973 == 0 && k >= 7 ? 'b' : 'a';
        ASSERT_EQ(file.compare(std::size_t(k - 1) * LENGTH, LENGTH, record_text(k, tag)), 0) << "record " << k;
    }
}

}  // namespace
}  // namespace recio
