// The public reads and writes: each hands its items to the editor or parser of its kind,
// then delivers the records to the unit (a file's lines or the console) or takes the
// position back; a read without status that fails ends the run with its diagnostic.
#include <optional>
#include <string>

#include "units_internal.h"

namespace recio {

namespace {

// The records of the write statement under way: one buffer for every write of the run, so
// that a write allocates nothing once the buffer has grown to the longest statement.
detail::Records& statement_records() {
    static detail::Records records;
    records.clear();
    return records;
}

void deliver(std::int32_t unit, const detail::Records& records) {
    detail::while_busy([&] {
        if (unit == CONSOLE) {
            detail::console().write_records(records);
        } else {
            detail::sequential_unit(unit, Operation::Write).write_records(records);
        }
    });
}

// Runs `read(input, position)` on the unit's lines. The end of standard input at a console
// read ends the run even when the caller asked for a status: a dialogue would wait forever.
template <class Read>
int read_unit(std::int32_t unit, Read&& read) {
    return detail::while_busy([&] {
        if (unit == CONSOLE) {
            detail::Console& con = detail::console();
            con.before_read();
            const int result = read(static_cast<detail::LineInput&>(con), con.position());
            if (result == END_OF_FILE) runtime_error(END_OF_FILE_ERROR, Operation::Read, unit);
            return result;
        }
        detail::SequentialUnit& file = detail::sequential_unit(unit, Operation::Read);
        return read(static_cast<detail::LineInput&>(file), file.position());
    });
}

void fail_on(int result, std::int32_t unit) {
    if (result == END_OF_FILE) runtime_error(END_OF_FILE_ERROR, Operation::Read, unit);
    if (result != 0) runtime_error(result, Operation::Read, unit);
}

// The user's card format of the last read, kept compiled: a hole file read under one
// format compiles it once, not once per card, with the same outcome. Null when the text
// does not compile.
const Format* compile_user_format(std::string_view text) {
    static std::optional<std::string> last_text;
    static Format last_format;
    static bool compiled = false;
    if (last_text != text) {
        last_text = std::string(text);
        compiled = Format::compile(text, last_format);
    }
    return compiled ? &last_format : nullptr;
}

}  // namespace

void write(std::int32_t unit, const Format& format, OutList items) {
    detail::Records& records = statement_records();
    detail::format_write(format.compiled(), items, records);
    deliver(unit, records);
}

void write_list(std::int32_t unit, OutList items) {
    detail::Records& records = statement_records();
    detail::list_write(items, records);
    deliver(unit, records);
}

void write_internal(std::span<char> dest, const Format& format, OutList items) {
    detail::Records& records = statement_records();
    detail::format_write(format.compiled(), items, records);
    assign(dest, records.empty() ? std::string_view{} : records[0]);
}

int read_status(std::int32_t unit, const Format& format, InList items) {
    return read_unit(unit, [&](detail::LineInput& input, detail::Position& pos) {
        return detail::format_read(format.compiled(), input, pos, items);
    });
}

void read(std::int32_t unit, const Format& format, InList items) {
    fail_on(read_status(unit, format, items), unit);
}

int read_user_status(std::int32_t unit, std::string_view format_text, InList items) {
    const Format* format = compile_user_format(format_text);
    if (format == nullptr) return FORMAT_ERROR;
    return read_status(unit, *format, items);
}

int read_free_status(std::int32_t unit, InList items) {
    return read_unit(unit, [&](detail::LineInput& input, detail::Position& pos) {
        return detail::free_read(input, pos, items);
    });
}

void read_free(std::int32_t unit, InList items) {
    fail_on(read_free_status(unit, items), unit);
}

void read_namelist(std::int32_t unit, std::string_view group, std::span<const NamelistKey> keys) {
    detail::NamelistError error;
    read_unit(unit, [&](detail::LineInput& input, detail::Position& pos) {
        error = detail::namelist_read(input, pos, group, keys);
        return 0;
    });
    if (error.code != 0) runtime_error(error.code, Operation::Read, unit, error.message);
}

}  // namespace recio
