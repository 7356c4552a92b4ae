// The byte layout of COMPOSITE_RECORD: little-endian singles and the blank-padded name at
// their fixed offsets, whatever the byte order of the machine.
#include "shared/composite_record.h"

#include <algorithm>

namespace shared {

// The count is clamped first, so a count outside the table limits still gives a size within the
// record: 2 labels give 40 bytes, -3 gives 32 and 9 gives 52.
std::size_t composite_bytes_used(std::int32_t NUMBER_OF_LABELS) {
    const std::int32_t labels = std::clamp(NUMBER_OF_LABELS, 0, MAX_LABELS);
    return GRADES_OFFSET + 4 * static_cast<std::size_t>(labels);
}

// The fields cover all 52 bytes without a gap, so a reused buffer keeps nothing of the record
// packed into it before.
void pack_composite_record(const CompositeRecord& record, CompositeBytes& bytes) {
    for (std::size_t c = 0; c < DH_NAME_LENGTH; ++c) {
        bytes[DH_NAME_OFFSET + c] = static_cast<std::byte>(record.DH_NAME[c]);
    }
    set_record_real(bytes, EASTING_OFFSET, record.EASTING);
    set_record_real(bytes, NORTHING_OFFSET, record.NORTHING);
    set_record_real(bytes, MID_BEN_OFFSET, record.MID_BEN);
    set_record_real(bytes, DELTA_OFFSET, record.DELTA);
    set_record_real(bytes, ROCK_OFFSET, record.ROCK);
    // GRADES is 1-based while the bytes start at 0: J = 1 goes to offset 32 and J = 5 to 48, which
    // fills the record to its last byte. GRADES[0] is not stored.
    for (std::int32_t J = 1; J <= MAX_LABELS; ++J) {
        set_record_real(bytes, GRADES_OFFSET + 4 * static_cast<std::size_t>(J - 1), record.GRADES[J]);
    }
}

// Reads all five grades whatever the number of labels, so grades beyond that number are only what
// the filler bytes held. GRADES[0] keeps its old value.
void unpack_composite_record(const CompositeBytes& bytes, CompositeRecord& record) {
    for (std::size_t c = 0; c < DH_NAME_LENGTH; ++c) {
        record.DH_NAME[c] = static_cast<char>(bytes[DH_NAME_OFFSET + c]);
    }
    record.EASTING = record_real(bytes, EASTING_OFFSET);
    record.NORTHING = record_real(bytes, NORTHING_OFFSET);
    record.MID_BEN = record_real(bytes, MID_BEN_OFFSET);
    record.DELTA = record_real(bytes, DELTA_OFFSET);
    record.ROCK = record_real(bytes, ROCK_OFFSET);
    for (std::int32_t J = 1; J <= MAX_LABELS; ++J) {
        record.GRADES[J] = record_real(bytes, GRADES_OFFSET + 4 * static_cast<std::size_t>(J - 1));
    }
}

}  // namespace shared
