// The record input/output layer: units, files, the console, formatted, list-directed,
// free-form and namelist transfers, direct-access records, the stop and the run-time error.
// It stands in for the DOS run-time library and knows nothing of drill holes or reserves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace recio {

// ---------------------------------------------------------------------------------------
// Fixed-width texts: blank padded, no terminator.
template <std::size_t N>
using Text = std::array<char, N>;

// Assign `value` to `dest`, cut to its width or filled with blanks.
void assign(std::span<char> dest, std::string_view value);
template <std::size_t N>
inline void assign(Text<N>& dest, std::string_view value) { assign(std::span<char>(dest), value); }

// A fixed-width text as a view (its full width, blanks included).
template <std::size_t N>
inline std::string_view view(const Text<N>& t) { return std::string_view(t.data(), N); }

// Whether `t` holds `word` anywhere (exact characters).
bool contains(std::string_view t, std::string_view word);

// ---------------------------------------------------------------------------------------
// Items of a transfer.

enum class Kind : std::uint8_t { Integer, Real, Double, Logical, Text };

// One value written: a 32-bit integer, a single, a double, a logical or a text.
struct Out {
    Kind kind;
    std::int32_t i = 0;
    float r = 0.0f;
    double d = 0.0;
    bool l = false;
    std::string_view t;

    Out() : kind(Kind::Integer) {}
    Out(std::int32_t v) : kind(Kind::Integer), i(v) {}
    Out(float v) : kind(Kind::Real), r(v) {}
    Out(double v) : kind(Kind::Double), d(v) {}
    Out(bool v) : kind(Kind::Logical), l(v) {}
    Out(std::string_view v) : kind(Kind::Text), t(v) {}
    Out(const char* v) : kind(Kind::Text), t(v) {}
    template <std::size_t N>
    Out(const Text<N>& v) : kind(Kind::Text), t(v.data(), N) {}
    // Guard against silent conversions of other integer or floating types.
    Out(long double) = delete;
    Out(std::int64_t) = delete;
    Out(std::int16_t) = delete;
    Out(char) = delete;
};

// One target read into. A text target has the width of its buffer.
struct In {
    Kind kind;
    void* target;
    std::size_t width = 0;

    In(std::int32_t& v) : kind(Kind::Integer), target(&v) {}
    In(float& v) : kind(Kind::Real), target(&v) {}
    In(double& v) : kind(Kind::Double), target(&v) {}
    In(bool& v) : kind(Kind::Logical), target(&v) {}
    In(std::span<char> v) : kind(Kind::Text), target(v.data()), width(v.size()) {}
    template <std::size_t N>
    In(Text<N>& v) : kind(Kind::Text), target(v.data()), width(N) {}
};

using OutList = std::span<const Out>;
using InList = std::span<const In>;

// A write's items when their number depends on the run (one group per label, say): up to
// N items, added in order.
template <std::size_t N>
struct OutItems {
    std::array<Out, N> items{};
    std::size_t count = 0;

    OutItems() = default;
    OutItems(std::initializer_list<Out> first) {
        for (const Out& item : first) add(item);
    }
    void add(const Out& item) { items[count++] = item; }
    OutList list() const { return OutList(items.data(), count); }
};

// ---------------------------------------------------------------------------------------
// FORMAT texts, compiled once. Program layouts are written as
//   static const recio::Format HOLE_LINE{"(1X,'DRILL HOLE: ',...)"};
// A program layout that does not compile is a fault of the program itself: the constructor
// aborts with a message naming the text. A user's text is compiled with Format::compile.
struct CompiledFormat;  // the edit list, defined by the format compiler

class Format {
public:
    // An empty format, to be filled by compile.
    Format();
    explicit Format(std::string_view text);
    ~Format();
    Format(Format&&) noexcept;
    Format& operator=(Format&&) noexcept;
    Format(const Format&) = delete;
    Format& operator=(const Format&) = delete;

    // Compile a user's FORMAT text; false (and `error` set) when it does not compile.
    static bool compile(std::string_view text, Format& out, std::string* error = nullptr);

    const CompiledFormat& compiled() const { return *compiled_; }

private:
    std::unique_ptr<CompiledFormat> compiled_;
};

// ---------------------------------------------------------------------------------------
// Units and files.

// The unit number of the console (standard input and output).
inline constexpr std::int32_t CONSOLE = 0;

enum class Status : std::uint8_t { Old, Unknown, Scratch };
enum class Access : std::uint8_t { Sequential, Direct };

// OPEN. `name` is the file name (trailing blanks ignored); an empty name or Status::Scratch
// makes a scratch file, removed when it is closed and at any end of the run. A direct-access
// unit is binary with `record_length` bytes per record. A failure is a run-time error; so is
// a name that holds a NUL, a file that is open on another unit, and an open with status
// unknown of a file that the run has opened before (as input with status old, or as output).
// A file of status old that is not a regular file (a named pipe, a device) opens for reading
// only; a text input is read to its end, at most 256 MiB.
void open(std::int32_t unit, std::string_view name, Status status,
          Access access = Access::Sequential, std::int32_t record_length = 0);
// CLOSE: writes out what is pending; a scratch file is removed. Closing a unit that is not
// open does nothing.
void close(std::int32_t unit);
// REWIND a sequential unit to its first record.
void rewind(std::int32_t unit);
// Whether a file of this name exists (trailing blanks ignored).
bool exists(std::string_view name);
// The 1-based number of the line where the next read of a sequential file unit begins.
std::int64_t next_line_number(std::int32_t unit);
// Whether a sequential file unit's file holds anything but blanks from the start of its line
// `line` (1-based) on; blanks, tabs, line ends and a DOS end-of-file mark count as blanks.
bool holds_text_from_line(std::int32_t unit, std::int64_t line);

// ---------------------------------------------------------------------------------------
// Transfer status, for the reads that ask for one (IOSTAT): 0 success, END_OF_FILE, or a
// positive error number (one of the ErrorCode values).
inline constexpr int END_OF_FILE = -1;

// Formatted WRITE under a FORMAT. On the console the first character of every record is
// carriage control; in a file every record is a line ending in CR LF.
void write(std::int32_t unit, const Format& format, OutList items = {});
inline void write(std::int32_t unit, const Format& format, std::initializer_list<Out> items) {
    write(unit, format, OutList(items.begin(), items.size()));
}
// List-directed WRITE.
void write_list(std::int32_t unit, OutList items);
inline void write_list(std::int32_t unit, std::initializer_list<Out> items) {
    write_list(unit, OutList(items.begin(), items.size()));
}
// Internal WRITE: the first record fills `dest`, then blanks.
void write_internal(std::span<char> dest, const Format& format, OutList items);
inline void write_internal(std::span<char> dest, const Format& format, std::initializer_list<Out> items) {
    write_internal(dest, format, OutList(items.begin(), items.size()));
}

// Formatted READ under a FORMAT. Without status a failure is a run-time error; with status
// the result is returned and the unit stays at the start of the record where the read failed.
void read(std::int32_t unit, const Format& format, InList items);
inline void read(std::int32_t unit, const Format& format, std::initializer_list<In> items) {
    read(unit, format, InList(items.begin(), items.size()));
}
int read_status(std::int32_t unit, const Format& format, InList items);
inline int read_status(std::int32_t unit, const Format& format, std::initializer_list<In> items) {
    return read_status(unit, format, InList(items.begin(), items.size()));
}
// Formatted READ under a user's FORMAT text, compiled at this read; a text that does not
// compile makes the read fail (status FORMAT_ERROR).
int read_user_status(std::int32_t unit, std::string_view format_text, InList items);
inline int read_user_status(std::int32_t unit, std::string_view format_text, std::initializer_list<In> items) {
    return read_user_status(unit, format_text, InList(items.begin(), items.size()));
}
// Ends the run with the run-time error of a READ on `unit` when a user's FORMAT text does not
// compile; the message names `setting`, where the text came from, the text and its fault.
void check_user_format(std::int32_t unit, std::string_view setting, std::string_view format_text);

// Free-form (list-directed) READ of numbers (Integer, Real, Double targets). A read that
// succeeds skips the rest of its last line; one that fails stays where it failed. A read
// with no items consumes the rest of the current line (or the next line).
void read_free(std::int32_t unit, InList items);
inline void read_free(std::int32_t unit, std::initializer_list<In> items) {
    read_free(unit, InList(items.begin(), items.size()));
}
int read_free_status(std::int32_t unit, InList items);
inline int read_free_status(std::int32_t unit, std::initializer_list<In> items) {
    return read_free_status(unit, InList(items.begin(), items.size()));
}

// Namelist READ of one group. Each key names its target: `count` elements (1 for a single
// value) stored one after another; a text element has `width` characters.
struct NamelistKey {
    std::string_view name;  // upper case
    Kind kind;
    std::int32_t count;
    std::int32_t width;  // texts only
    void* target;
};
// Any error is a run-time error naming what was wrong and the line.
void read_namelist(std::int32_t unit, std::string_view group, std::span<const NamelistKey> keys);

// ---------------------------------------------------------------------------------------
// Direct access: record k at byte (k-1) x length. A write shorter than the record fills the
// rest with zero bytes; a read of the first bytes.size() bytes of a record past the end fails
// (a run-time error). Records are served from memory; the file is still written.
void write_record(std::int32_t unit, std::int32_t record, std::span<const std::byte> bytes);
void read_record(std::int32_t unit, std::int32_t record, std::span<std::byte> bytes);

// ---------------------------------------------------------------------------------------
// Ends of the run. Both throw RunEnd, which only main (through run_program) and tests catch.

struct RunEnd {
    int status;         // exit status
    std::string text;   // the stop text (standard output) or the diagnostic (standard error)
    bool diagnostic;    // true: text goes to standard error
};

// STOP: ends a pending console line, writes `text` and CR LF on standard output, closes
// every unit (scratch files removed); exit status 0.
[[noreturn]] void stop(std::string_view text);

// A console read with no items: waits for one line (the Enter wait).
void wait_for_enter();

// While the console waits for a line of standard input, `hook` is called every few
// milliseconds (the level plot keeps its window responsive through it); nullptr removes it.
void set_console_wait_hook(void (*hook)());

// The exit status of a run that fails outside the program's own ends: a start-up check of
// the entry point, or an exception other than RunEnd that reaches run_program.
inline constexpr int STARTUP_FAILURE_STATUS = 255;

// The program's entry wrapper: enables the floating-point traps, runs `program`, and turns
// its RunEnd into the stop text or diagnostic and the exit status (closing every unit). Any
// other exception ends the run with an internal-failure diagnostic and status
// STARTUP_FAILURE_STATUS: nothing escapes.
int run_program(void (*program)(), int argc, char** argv) noexcept;

// Writes `text` whole, as it stands, on the standard stream `fd` (1 output, 2 error),
// outside the console's records: for the entry point's lines before the run starts. A
// closed stream loses the text.
void write_standard_stream(int fd, std::string_view text) noexcept;

// The first two characters of command-line argument `number` (1 = first after the command
// name), blank padded; status -1 when there is no such argument.
void command_argument(std::int32_t number, Text<2>& buffer, std::int16_t& status);

// Tests only: forget every unit and the console state (all units closed, scratch files
// removed); the console then reads `console_input` instead of standard input and keeps what
// it writes to standard output for take_console_output().
void reset_for_tests(std::string_view console_input = {});
std::string take_console_output();

}  // namespace recio
