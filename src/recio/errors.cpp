// The one table of error numbers and messages, the no-return functions that end the run
// with a run-time or mathematical error, and the checked mathematical functions.
#include "errors.h"

#include <cmath>
#include <string>

#include "units_internal.h"

namespace recio {

namespace {

// Which diagnostic a number belongs to: the record layer's run-time errors ("F") or the
// mathematical errors and floating-point faults ("M").
enum class Series : char { Runtime = 'F', Math = 'M' };

struct ErrorEntry {
    Series series;
    int code;
    int exit_status;
    const char* message;
};

constexpr ErrorEntry ERROR_TABLE[] = {
    {Series::Runtime, FILE_NOT_FOUND, 1, "file not found"},
    {Series::Runtime, CANNOT_OPEN, 1, "cannot open file"},
    {Series::Runtime, EMPTY_FILE_NAME, 1, "file name is blank"},
    {Series::Runtime, BAD_RECORD_LENGTH, 1, "record length less than 1"},
    {Series::Runtime, NUL_IN_FILE_NAME, 1, "file name holds a NUL character"},
    {Series::Runtime, FILE_ALREADY_OPEN, 1, "file is already open on another unit"},
    {Series::Runtime, FILE_IS_INPUT, 1, "file is an input of this run, not overwritten"},
    {Series::Runtime, FILE_ALREADY_WRITTEN, 1, "file is already an output of this run, not overwritten"},
    {Series::Runtime, UNIT_NOT_OPEN, 1, "unit not open"},
    {Series::Runtime, WRONG_ACCESS, 1, "access does not match the unit"},
    {Series::Runtime, WRITE_FAILED, 1, "write refused by the system"},
    {Series::Runtime, RECORD_TOO_LONG, 1, "more data than the record length"},
    {Series::Runtime, READ_ONLY_FILE, 1, "file is read-only"},
    {Series::Runtime, BAD_RECORD_NUMBER, 1, "record number less than 1"},
    {Series::Runtime, END_OF_FILE_ERROR, 1, "end of file encountered"},
    {Series::Runtime, INVALID_NUMBER, 1, "invalid number in input"},
    {Series::Runtime, RECORD_NOT_FOUND, 1, "record past the end of the file"},
    {Series::Runtime, FORMAT_ERROR, 1, "invalid FORMAT text"},
    {Series::Runtime, READ_FAILED, 1, "read refused by the system"},
    {Series::Runtime, INPUT_WITHOUT_END, 1, "input does not end within 256 MiB"},
    {Series::Runtime, NAMELIST_ERROR, 1, "error in namelist input"},
    {Series::Math, MATH_DOMAIN, 1, "domain error"},
    {Series::Math, MATH_TOTAL_LOSS, 1, "total loss of significance"},
    {Series::Math, FP_INVALID, 129, "floating-point invalid operation"},
    {Series::Math, FP_DIVIDE_BY_ZERO, 131, "floating-point division by zero"},
    {Series::Math, FP_OVERFLOW, 132, "floating-point overflow"},
    {Series::Math, INT_DIVIDE_BY_ZERO, 131, "integer division by zero"},
};

// The exit status of a fault that the table does not know: an invalid operation's.
constexpr int UNKNOWN_FAULT_STATUS = 129;

constexpr const ErrorEntry* find_entry(Series series, int code) noexcept {
    for (const ErrorEntry& entry : ERROR_TABLE)
        if (entry.series == series && entry.code == code) return &entry;
    return nullptr;
}

constexpr const char* OPERATION_NAMES[] = {"OPEN", "CLOSE", "REWIND", "READ", "WRITE"};

// "run-time error F6501: READ(SAMPLE.PRN) - end of file encountered"
[[noreturn]] void end_with(int code, Operation op, std::string_view file, std::string_view replacement) {
    const std::string_view message = replacement.empty() ? error_message(code) : replacement;
    std::string number = std::to_string(code);
    if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
    std::string text = "run-time error F" + number + ": " + OPERATION_NAMES[static_cast<int>(op)] + "(";
    text += file;
    text += ") - ";
    text += message;
    throw RunEnd{1, std::move(text), true};
}

// Arguments of a sine or cosine from this magnitude on have no bit left below the units.
constexpr long double TOTAL_LOSS_LIMIT = 9223372036854775808.0L;  // 2^63

}  // namespace

std::string_view error_message(int code) {
    const ErrorEntry* entry = find_entry(Series::Runtime, code);
    return entry ? entry->message : "";
}

const char* math_message(int code) noexcept {
    const ErrorEntry* entry = find_entry(Series::Math, code);
    return entry ? entry->message : "";
}

int fp_fault_status(int code) noexcept {
    const ErrorEntry* entry = find_entry(Series::Math, code);
    return entry && entry->exit_status > 1 ? entry->exit_status : UNKNOWN_FAULT_STATUS;
}

void runtime_error(int code, Operation op, std::int32_t unit, std::string_view replacement) {
    end_with(code, op, detail::unit_label(unit), replacement);
}

void open_error(int code, std::string_view file_name, std::string_view replacement) {
    // A NUL cannot stand in the diagnostic's text itself.
    std::string shown;
    for (char c : file_name) {
        if (c == '\0') {
            shown += "<NUL>";
        } else {
            shown += c;
        }
    }
    end_with(code, Operation::Open, shown, replacement);
}

// "math error M6201: AMOD - domain error"
void math_error(int code, std::string_view function) {
    std::string text = "math error M" + std::to_string(code) + ": ";
    text += function;
    text += " - ";
    text += math_message(code);
    throw RunEnd{1, std::move(text), true};
}

long double checked_remainder(long double dividend, long double divisor) {
    if (divisor == 0.0L) math_error(MATH_DOMAIN, "AMOD");
    return dividend - truncl(dividend / divisor) * divisor;
}

long double checked_sin(long double radians) {
    if (std::isgreaterequal(fabsl(radians), TOTAL_LOSS_LIMIT)) math_error(MATH_TOTAL_LOSS, "SIN");
    return sinl(radians);
}

long double checked_cos(long double radians) {
    if (std::isgreaterequal(fabsl(radians), TOTAL_LOSS_LIMIT)) math_error(MATH_TOTAL_LOSS, "COS");
    return cosl(radians);
}

}  // namespace recio
