// Fuzz target for the free-form and namelist readers: any text, read as free-form cards and
// as a settings group, must end in a result or an error message, never a crash or a hang.
// Build: clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc -Itests with the recio sources.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "recio/engine.h"
#include "recio/errors.h"
#include "recio/line_input_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace recio;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    testing::LinesFixture input = testing::LinesFixture::from_text(text);

    // Cards: read 3-value cards until one fails, then skip its line, to the end of the file.
    std::int32_t count = 0;
    float from = 0.0f;
    double grade = 0.0;
    const std::array<In, 3> card{In(from), In(grade), In(count)};
    detail::Position pos{};
    for (int reads = 0; reads < 100000; ++reads) {
        if (detail::free_read(input, pos, card) != 0 && detail::free_read(input, pos, {}) == END_OF_FILE) break;
    }

    // The same text as a settings group with one key of each kind.
    bool flag = false;
    std::array<float, 3> reals{};
    std::array<char, 2 * 4> names{};
    const std::array<NamelistKey, 4> keys{{
        {"FLAG", Kind::Logical, 1, 0, &flag},
        {"N", Kind::Integer, 1, 0, &count},
        {"R", Kind::Real, 3, 0, reals.data()},
        {"NAME", Kind::Text, 2, 4, names.data()},
    }};
    detail::Position start{};
    detail::NamelistError e = detail::namelist_read(input, start, "VARN", keys);
    if (e.code != 0 && e.code != NAMELIST_ERROR && e.code != END_OF_FILE_ERROR) __builtin_trap();
    if (e.code != 0 && e.message.empty()) __builtin_trap();
    return 0;
}
