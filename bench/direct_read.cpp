// The level loop's access pattern: many partial reads of composite records from the
// direct-access scratch file, served from memory.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "control/main_program.h"
#include "recio/recio.h"
#include "shared/composite_record.h"

namespace {

constexpr std::int32_t SCRATCH_UNIT = control::COMPOSITE_SCRATCH_UNIT_NUMBER;
constexpr std::int32_t RECORDS = 100000;                        // composites in the scratch file
constexpr std::size_t PARTIAL = shared::MID_BEN_OFFSET + 4;     // name, easting, northing and MID_BEN

void partial_record_reads(benchmark::State& state) {
    recio::reset_for_tests();
    recio::open(SCRATCH_UNIT, "", recio::Status::Scratch, recio::Access::Direct, shared::COMPOSITE_RECORD_LENGTH);
    shared::CompositeBytes record{};
    for (std::int32_t k = 1; k <= RECORDS; ++k) recio::write_record(SCRATCH_UNIT, k, record);
    std::array<std::byte, PARTIAL> part{};
    std::int32_t k = 1;
    for (auto _ : state) {
        recio::read_record(SCRATCH_UNIT, k, part);
        benchmark::DoNotOptimize(part);
        k = k == RECORDS ? 1 : k + 1;
    }
    recio::close(SCRATCH_UNIT);
}
BENCHMARK(partial_record_reads);

}  // namespace

BENCHMARK_MAIN();
