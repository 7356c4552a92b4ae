// The run-time errors of the record layer, the mathematical errors and the floating-point
// faults: every number and message in one table, and the no-return functions that end the
// run with them.
#pragma once

#include <cstdint>
#include <string_view>

namespace recio {

// Run-time error numbers, shown as "run-time error F<number>". The status returned by a read
// that asks for one is the same number.
enum ErrorCode : int {
    FILE_NOT_FOUND = 6101,      // OPEN status old of a missing file
    CANNOT_OPEN = 6102,         // OPEN refused by the system (permissions, a directory, ...)
    EMPTY_FILE_NAME = 6103,     // OPEN of a name that is all blanks
    BAD_RECORD_LENGTH = 6104,   // OPEN of a direct-access unit with a record length below 1
    NUL_IN_FILE_NAME = 6105,    // OPEN of a name that holds a NUL character (the system would cut it)
    FILE_ALREADY_OPEN = 6106,   // OPEN of a file that is open on another unit
    FILE_IS_INPUT = 6107,       // OPEN for output (status unknown) of a file the run opened as input
    FILE_ALREADY_WRITTEN = 6108,  // OPEN for output of a file the run opened as another output
    UNIT_NOT_OPEN = 6201,       // a transfer on a unit that is not open
    WRONG_ACCESS = 6202,        // a formatted transfer on a direct unit or the reverse
    WRITE_FAILED = 6401,        // the system refused a write (disk full, ...)
    RECORD_TOO_LONG = 6402,     // a direct-access transfer longer than the record length
    READ_ONLY_FILE = 6403,      // a write to a file that could be opened for reading only
    BAD_RECORD_NUMBER = 6404,   // a direct-access transfer of a record number below 1
    END_OF_FILE_ERROR = 6501,   // a read met the end of the file
    INVALID_NUMBER = 6502,      // a field or value that does not convert to its item
    RECORD_NOT_FOUND = 6503,    // a direct-access read past the end of the file
    FORMAT_ERROR = 6504,        // a FORMAT text that does not compile
    READ_FAILED = 6505,         // the system refused to read a file
    INPUT_WITHOUT_END = 6506,   // a file or a console line longer than a text input may be
    NAMELIST_ERROR = 6601,      // any error in a namelist group (the message says which)
};

// The message of each error number, for the diagnostic ("" for an unknown number).
std::string_view error_message(int code);

// The statement that failed, shown before the file: READ(SAMPLE.PRN).
enum class Operation : std::uint8_t { Open, Close, Rewind, Read, Write };

// Ends the run with "run-time error F<code>: <OP>(<file>) - <message>" on standard error and
// exit status 1. `detail`, when given, replaces the table's message (namelist errors say
// what was wrong and on which line). `unit` names the file: CON for the console, the file's
// name, or "unit <number>" for a scratch file or a unit that is not open.
[[noreturn]] void runtime_error(int code, Operation op, std::int32_t unit, std::string_view detail = {});
// The same for an OPEN, which names the file it tried (a NUL in the name shown as <NUL>).
[[noreturn]] void open_error(int code, std::string_view file_name, std::string_view detail = {});

// Mathematical errors: "math error M<number>: <function> - <message>" on standard error,
// exit status 1.
enum MathErrorCode : int {
    MATH_DOMAIN = 6201,          // a remainder with divisor 0
    MATH_TOTAL_LOSS = 6202,      // a sine or cosine of an argument beyond 2^63 in magnitude
};
[[noreturn]] void math_error(int code, std::string_view function);
// The message of a mathematical error or floating-point fault number ("" when unknown).
// Safe to call from a signal handler.
const char* math_message(int code) noexcept;

// Floating-point faults, trapped by the processor: "run-time error M<number>: <message>" on
// standard error, exit status 128 + the fault's number.
enum FpFaultCode : int {
    FP_INVALID = 6101,           // invalid operation (0/0, sqrt(-1), a signalling NaN): 129
    FP_DIVIDE_BY_ZERO = 6103,    // floating-point division by zero: 131
    FP_OVERFLOW = 6104,          // a result too large for its format: 132
    INT_DIVIDE_BY_ZERO = 6110,   // an integer division by zero: 131
};
// The exit status of a floating-point fault (128 + the fault's number; 129 when unknown).
int fp_fault_status(int code) noexcept;

// The checked mathematical functions the program calls. Arguments and results are extended
// precision, so the caller rounds only where it stores.
long double checked_remainder(long double dividend, long double divisor);  // a - trunc(a/b)*b
long double checked_sin(long double radians);
long double checked_cos(long double radians);

}  // namespace recio
