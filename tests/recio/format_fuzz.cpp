// Fuzz target for the FORMAT compiler and the formatted reader: any first line, taken as a
// user's card format, and the lines after it, read as cards under it, must end in a result,
// never a crash or a hang.
// Build: clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc -Itests with the recio sources.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recio/engine.h"
#include "recio/line_input_fixture.h"
#include "recio/recio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace recio;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lf = text.find('\n');
    std::string_view format_text = text.substr(0, lf);
    Format format{"(A)"};
    if (!Format::compile(format_text, format)) return 0;
    testing::LinesFixture input =
        testing::LinesFixture::from_text(lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1));

    // Cards with one item of each kind, until a read fails.
    Text<12> name{};
    float real = 0.0f;
    double dbl = 0.0;
    std::int32_t whole = 0;
    bool flag = false;
    const std::array<In, 5> card{In(name), In(real), In(dbl), In(whole), In(flag)};
    detail::Position pos{};
    for (int reads = 0; reads < 1000; ++reads)
        if (detail::format_read(format.compiled(), input, pos, card) != 0) break;
    return 0;
}
