// Inside the record layer: the files bound to units, the console, and the table of open
// units that the transfers, the direct-access records and the ends of the run share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine.h"
#include "errors.h"

namespace recio::detail {

// The name a diagnostic shows for a unit: CON for the console, the file's name, or
// "unit <number>" for a scratch file or a unit that is not open.
std::string unit_label(std::int32_t unit);

// The most a text input may hold: a file read into memory, or one line of the console. Far
// beyond any drill-hole file, settings file or typed answer, it ends the reading of a device
// that never ends (/dev/zero, say) before memory runs out. The message of INPUT_WITHOUT_END
// names it.
inline constexpr std::size_t MAX_INPUT_BYTES = std::size_t{256} << 20;

// Which file a descriptor reaches, whatever name led to it (./R.PRN and R.PRN, a link).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool regular = false;  // a regular file; devices and pipes are never compared
    bool same_file(const FileIdentity& other) const {
        return regular && other.regular && device == other.device && inode == other.inode;
    }
};

// A file bound to a unit. The descriptor is closed when the object goes; what is pending
// must be written out before (write_back).
class FileUnit {
public:
    FileUnit(std::int32_t number, std::string name, int fd, bool read_only, Access access);
    virtual ~FileUnit();
    FileUnit(const FileUnit&) = delete;
    FileUnit& operator=(const FileUnit&) = delete;

    // Writes out what is pending; a refusal of the system is a run-time error of `op`.
    virtual void write_back(Operation op) = 0;
    // The same from a signal handler: system calls only, failures ignored.
    virtual void write_back_in_signal() noexcept = 0;
    // The file is to stay as it was found unless the run writes to it (another unit was
    // refused on it).
    virtual void leave_as_found() {}

    std::int32_t number() const { return number_; }
    const std::string& name() const { return name_; }  // empty for a scratch file
    Access access() const { return access_; }
    const FileIdentity& identity() const { return identity_; }

protected:
    // Writes `size` bytes at file offset `offset`; false when the system refuses.
    bool write_at(std::size_t offset, const void* data, std::size_t size) noexcept;
    // Reads the whole file into `data`; a refusal is a run-time error of `op`.
    void read_whole(std::vector<char>& data, Operation op);
    // Ends the run when the unit was opened for reading only.
    void check_writable() const;

    std::int32_t number_;
    std::string name_;
    int fd_;
    bool read_only_;
    Access access_;
    FileIdentity identity_;
};

// A formatted sequential file. Reading serves the lines of the whole file, loaded into
// memory at the first read after the open or a rewind. The first write after an open, a
// rewind or a read cuts the file after the current record and the unit then only appends
// (a read meets the end of the file until the next rewind). Output is buffered. A file
// opened with status unknown that the run never writes is left empty at its close.
class SequentialUnit final : public FileUnit, public LineInput {
public:
    SequentialUnit(std::int32_t number, std::string name, int fd, bool read_only)
        : FileUnit(number, std::move(name), fd, read_only, Access::Sequential) {}

    bool line(std::size_t index, std::string_view& text) override;
    Position& position() { return pos_; }
    // Whether the file holds anything but blanks from the start of line `index` (0-based) on:
    // blanks, tabs, line ends and a DOS end-of-file mark (Ctrl-Z) count as blanks.
    bool holds_text_from(std::size_t index);
    // Appends each record as a line ending in CR LF.
    void write_records(const Records& records);
    void rewind();
    // From now on, the file holds nothing after its close unless the run writes to it.
    void empty_unless_written() { empty_unless_written_ = true; }
    void leave_as_found() override { empty_unless_written_ = false; }
    void write_back(Operation op) override;
    void write_back_in_signal() noexcept override;

private:
    void load();
    void start_writing();

    bool empty_unless_written_ = false;
    bool writing_ = false;
    bool loaded_ = false;
    std::vector<char> data_;                                 // the file as loaded
    std::vector<std::pair<std::size_t, std::size_t>> lines_;  // start and end of each line found
    std::size_t scanned_ = 0;                                 // where the search for lines stands
    Position pos_;
    std::string pending_;            // output not yet written
    std::size_t pending_offset_ = 0;  // the file offset where `pending_` goes
};

// A direct-access binary file of fixed-length records, held whole in memory; records
// written are marked by page and written back in large runs.
class DirectUnit final : public FileUnit {
public:
    DirectUnit(std::int32_t number, std::string name, int fd, bool read_only, std::int32_t record_length);

    void write(std::int32_t record, std::span<const std::byte> bytes);
    // The first bytes.size() bytes of `record`: a bounds check and a copy.
    void read(std::int32_t record, std::span<std::byte> bytes) const {
        if (record < 1 || bytes.size() > length_) fail_read(record, bytes.size());
        const std::size_t offset = static_cast<std::size_t>(record - 1) * length_;
        if (offset + length_ > data_.size()) fail_read(record, bytes.size());
        std::memcpy(bytes.data(), data_.data() + offset, bytes.size());
    }
    void write_back(Operation op) override;
    void write_back_in_signal() noexcept override;

private:
    [[noreturn]] void fail_read(std::int32_t record, std::size_t size) const;
    void grow(std::size_t size);
    bool write_dirty_pages() noexcept;

    std::size_t length_;
    std::vector<char> data_;            // records 1, 2, ... one after another
    std::vector<std::uint8_t> dirty_;   // one flag per page of `data_`
    std::size_t dirty_count_ = 0;
};

// The table of open units (the console is not in it).
// The unit for a transfer of `op`; a run-time error when it is not open or has the other
// access.
SequentialUnit& sequential_unit(std::int32_t unit, Operation op);
DirectUnit& direct_unit(std::int32_t unit, Operation op);
// Closes every unit, writing out what is pending (scratch files go with their descriptor).
// The first failure is returned, not thrown, so that every unit is closed.
std::optional<RunEnd> close_all_units();
// From a signal handler: writes out what every unit has pending, as far as it can.
void write_back_all_in_signal() noexcept;
// Forgets the files the run has opened (a new run, or a test, starts afresh).
void forget_run_files();

// Interrupting signals (SIGINT, SIGTERM, SIGHUP). While the layer changes what a signal
// handler would write out (a unit's pending output, the table of units), a signal is only
// noted; the run then ends at the layer's next safe point, as a stop does. Outside, the
// handler writes everything out itself and ends the run at once.
class LayerBusy {
public:
    LayerBusy() noexcept;
    ~LayerBusy();
    LayerBusy(const LayerBusy&) = delete;
    LayerBusy& operator=(const LayerBusy&) = delete;
};
// Ends the run (RunEnd, status 128 + the signal's number) when a signal has been noted and
// the layer is not busy: after a transfer, where the tables are whole again.
void end_if_interrupted();
// The same inside the layer, where a system call waiting for input (a console line, a pipe)
// was interrupted: nothing is half changed there.
void end_at_interrupted_wait();

// Runs `body` with the layer busy, then ends the run if a signal came meanwhile; gives what
// `body` returns.
template <class Body>
auto while_busy(Body&& body) {
    if constexpr (std::is_void_v<decltype(body())>) {
        {
            LayerBusy busy;
            body();
        }
        end_if_interrupted();
    } else {
        auto result = [&] {
            LayerBusy busy;
            return body();
        }();
        end_if_interrupted();
        return result;
    }
}

// The console: standard output record by record with carriage control, and standard input
// line by line on demand.
class Console final : public LineInput {
public:
    bool line(std::size_t index, std::string_view& text) override;
    Position& position() { return pos_; }
    // Writes records: the first character of each is carriage control.
    void write_records(const Records& records);
    // Before a console read: ends the pending line unless the last write ended in "$".
    void before_read();
    // Ends the pending line (at the stop and before a diagnostic).
    void end_line();
    // Writes `text` as it stands on standard output.
    void write_raw(std::string_view text);
    // From a signal handler: ends the pending line on standard output.
    void end_line_in_signal() noexcept;
    // Forgets every line and the pending output; `capture` makes it read `input` and keep
    // its output, else it works on standard input and output.
    void reset(bool capture, std::string_view input);
    std::string take_output();
    void set_wait_hook(void (*hook)()) { hook_ = hook; }

private:
    bool fetch();
    std::size_t read_input(char* buffer, std::size_t size);

    std::vector<std::string> lines_;  // every line read so far
    std::string partial_;             // the bytes read after the last line end
    bool at_end_ = false;
    Position pos_;
    bool pending_ = false;      // a line has been written and not ended
    bool keep_cursor_ = false;  // the last write ended in "$"
    bool capture_ = false;
    std::string input_;          // test input
    std::size_t input_used_ = 0;
    std::string output_;         // test output
    void (*hook_)() = nullptr;
};
Console& console();

// Writes `text` on standard error, whole.
void write_error_stream(std::string_view text) noexcept;

}  // namespace recio::detail
