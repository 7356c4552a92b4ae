// The console: records written to standard output with their carriage control, lines of
// standard input read on demand (the plot's wait hook runs while none has come), the Enter
// wait, and the test mode that reads a given text and keeps the output.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "units_internal.h"

namespace recio::detail {

namespace {

// How long one wait for standard input lasts before the wait hook runs again: short enough
// that the plot window repaints smoothly.
constexpr int WAIT_HOOK_INTERVAL_MS = 10;
// How much of standard input one system call takes.
constexpr std::size_t INPUT_STEP = 4096;

constexpr std::string_view LINE_END = "\r\n";

Console the_console;

}  // namespace

Console& console() { return the_console; }

void write_error_stream(std::string_view text) noexcept { write_standard_stream(2, text); }

void Console::write_raw(std::string_view text) {
    if (capture_) {
        output_ += text;
    } else {
        write_standard_stream(1, text);
    }
}

// Each record ends the line before it (or returns to its start, for "+") and stays
// pending itself: the next record, a read or the stop ends it.
void Console::write_records(const Records& records) {
    if (records.empty()) return;
    std::string out;
    for (std::string_view record : records) {
        const char control = record.empty() ? ' ' : record[0];
        switch (control) {
        case '+':
            if (pending_) out += '\r';
            break;
        case '0':
            if (pending_) out += LINE_END;
            out += LINE_END;
            break;
        case '1':
            if (pending_) out += LINE_END;
            out += '\f';
            break;
        default:
            if (pending_) out += LINE_END;
            break;
        }
        if (record.size() > 1) out.append(record.substr(1));
        pending_ = true;
    }
    keep_cursor_ = records.keep_cursor;
    write_raw(out);
}

void Console::before_read() {
    // After a "$" the typed answer stands right after the prompt; the user's Enter ends
    // the line on a terminal.
    if (pending_ && !keep_cursor_) write_raw(LINE_END);
    pending_ = false;
    keep_cursor_ = false;
}

void Console::end_line() {
    if (pending_) write_raw(LINE_END);
    pending_ = false;
    keep_cursor_ = false;
}

void Console::end_line_in_signal() noexcept {
    if (pending_ && !capture_) write_standard_stream(1, LINE_END);
    pending_ = false;
}

std::size_t Console::read_input(char* buffer, std::size_t size) {
    if (capture_) {
        const std::size_t n = std::min(size, input_.size() - input_used_);
        std::memcpy(buffer, input_.data() + input_used_, n);
        input_used_ += n;
        return n;
    }
    for (;;) {
        if (hook_ != nullptr) {
            pollfd ready{0, POLLIN, 0};
            const int r = ::poll(&ready, 1, WAIT_HOOK_INTERVAL_MS);
            if (r == 0) {
                hook_();
                // A signal that came while the hook ran (the plot window's events) ends the wait.
                end_at_interrupted_wait();
                continue;
            }
            if (r < 0 && errno == EINTR) {
                end_at_interrupted_wait();
                continue;
            }
        }
        const ssize_t n = ::read(0, buffer, size);
        if (n < 0 && errno == EINTR) {
            end_at_interrupted_wait();
            continue;
        }
        // A read error counts as the end of standard input.
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

// Reads more of the input and splits off the lines it completes; false at its end. Only the
// bytes just read are searched for a line end, so a line of any length costs linear time.
bool Console::fetch() {
    if (at_end_) return false;
    char buffer[INPUT_STEP];
    const std::size_t n = read_input(buffer, sizeof buffer);
    if (n == 0) {
        at_end_ = true;
        if (partial_.empty()) return false;
        // A last line without LF still counts.
        if (partial_.back() == '\r') partial_.pop_back();
        lines_.push_back(std::move(partial_));
        partial_.clear();
        return true;
    }
    const std::size_t searched = partial_.size();  // the part before holds no LF
    partial_.append(buffer, n);
    std::size_t start = 0;
    for (std::size_t lf; (lf = partial_.find('\n', std::max(start, searched))) != std::string::npos; start = lf + 1) {
        std::size_t end = lf;
        if (end > start && partial_[end - 1] == '\r') --end;
        lines_.emplace_back(partial_, start, end - start);
    }
    partial_.erase(0, start);
    // A line that never ends (standard input from a device) is refused before memory runs out.
    if (partial_.size() > MAX_INPUT_BYTES) runtime_error(INPUT_WITHOUT_END, Operation::Read, CONSOLE);
    return true;
}

bool Console::line(std::size_t index, std::string_view& text) {
    while (index >= lines_.size())
        if (!fetch()) return false;
    text = lines_[index];
    return true;
}

void Console::reset(bool capture, std::string_view input) {
    lines_.clear();
    partial_.clear();
    at_end_ = false;
    pos_ = Position{};
    pending_ = false;
    keep_cursor_ = false;
    capture_ = capture;
    input_.assign(input);
    input_used_ = 0;
    output_.clear();
    hook_ = nullptr;
}

std::string Console::take_output() {
    std::string out = std::move(output_);
    output_.clear();
    return out;
}

}  // namespace recio::detail

namespace recio {

void write_standard_stream(int fd, std::string_view text) noexcept {
    const char* data = text.data();
    std::size_t size = text.size();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a closed output stream loses the text; the run goes on
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void wait_for_enter() {
    detail::while_busy([] {
        detail::Console& con = detail::console();
        con.before_read();
        detail::Position& pos = con.position();
        std::string_view text;
        // The rest of the current line, or the next line, is the answer.
        if (!con.line(pos.line, text)) runtime_error(END_OF_FILE_ERROR, Operation::Read, CONSOLE);
        pos = detail::Position{pos.line + 1, 0};
    });
}

void set_console_wait_hook(void (*hook)()) { detail::console().set_wait_hook(hook); }

}  // namespace recio
