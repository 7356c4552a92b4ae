// The level loop's access pattern: many partial reads of composite records from the
// direct-access scratch file, served from memory.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "recio/recio.h"

namespace {

constexpr std::int32_t COMPOSITE_LENGTH = 52;  // bytes of one composite record
constexpr std::int32_t RECORDS = 100000;       // composites in the scratch file
constexpr std::size_t PARTIAL = 24;            // name, easting and northing, say

void partial_record_reads(benchmark::State& state) {
    recio::reset_for_tests();
    recio::open(12, "", recio::Status::Scratch, recio::Access::Direct, COMPOSITE_LENGTH);
    std::array<std::byte, COMPOSITE_LENGTH> record{};
    for (std::int32_t k = 1; k <= RECORDS; ++k) recio::write_record(12, k, record);
    std::array<std::byte, PARTIAL> part{};
    std::int32_t k = 1;
    for (auto _ : state) {
        recio::read_record(12, k, part);
        benchmark::DoNotOptimize(part);
        k = k == RECORDS ? 1 : k + 1;
    }
    recio::close(12);
}
BENCHMARK(partial_record_reads);

}  // namespace

BENCHMARK_MAIN();
