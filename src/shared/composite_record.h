// COMPOSITE_RECORD: the 52-byte record of the composite scratch file, record k = composite k.
// The field offsets and the packing of the fields into bytes and back, shared by the
// composite writer and the level loop so that both use one layout.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "recio/recio.h"
#include "shared/shared.h"

namespace shared {

// The record: the 12-character blank-padded hole name, then single-precision reals, least
// significant byte first, without terminator, header or marker.
inline constexpr std::int32_t COMPOSITE_RECORD_LENGTH = 52;
inline constexpr std::size_t DH_NAME_OFFSET = 0;
inline constexpr std::size_t DH_NAME_LENGTH = 12;
inline constexpr std::size_t EASTING_OFFSET = 12;
inline constexpr std::size_t NORTHING_OFFSET = 16;
inline constexpr std::size_t MID_BEN_OFFSET = 20;
inline constexpr std::size_t DELTA_OFFSET = 24;
inline constexpr std::size_t ROCK_OFFSET = 28;
inline constexpr std::size_t GRADES_OFFSET = 32;  // GRADES(1) to GRADES(5), 4 bytes each

using CompositeBytes = std::array<std::byte, COMPOSITE_RECORD_LENGTH>;

// One composite's fields. GRADES is 1-based; only GRADES(1 .. NUMBER_OF_LABELS) are values.
struct CompositeRecord {
    recio::Text<12> DH_NAME;
    float EASTING;
    float NORTHING;
    float MID_BEN;
    float DELTA;
    float ROCK;
    std::array<float, MAX_LABELS + 1> GRADES;
};

// The bytes of a record that carry values for NUMBER_OF_LABELS labels: 32 + 4 per label
// (32 when there is no label); the rest of the 52 is filler.
std::size_t composite_bytes_used(std::int32_t NUMBER_OF_LABELS);

// One single-precision field of a record, read from or written at its byte offset. Inline:
// the level loop reads the neighbours' coordinates this way millions of times a level.
inline float record_real(const CompositeBytes& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < 4; ++b) {
        bits |= static_cast<std::uint32_t>(std::to_integer<std::uint8_t>(bytes[offset + b])) << (8 * b);
    }
    return std::bit_cast<float>(bits);
}
inline void set_record_real(CompositeBytes& bytes, std::size_t offset, float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (std::size_t b = 0; b < 4; ++b) {
        bytes[offset + b] = static_cast<std::byte>((bits >> (8 * b)) & 0xFFu);
    }
}

// Packs every field of the record (all five grades) into its bytes, and reads them back.
void pack_composite_record(const CompositeRecord& record, CompositeBytes& bytes);
void unpack_composite_record(const CompositeBytes& bytes, CompositeRecord& record);

}  // namespace shared
