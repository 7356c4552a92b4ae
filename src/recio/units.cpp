// Units and files: OPEN, CLOSE, REWIND, the existence test, the table of open units, the
// files the run has opened (so that no file serves two units and no output overwrites an
// input), and the formatted sequential files (lines loaded into memory for reading, buffered
// output).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "units_internal.h"

namespace recio::detail {

namespace {

// Output of a sequential file is written out when this much is pending (and at the close
// or rewind): large enough that a report costs few system calls.
constexpr std::size_t OUTPUT_CHUNK = 64 * 1024;

// Where scratch files are made when TMPDIR does not say: the system's temporary folder,
// else the current directory.
constexpr const char* SCRATCH_FOLDERS[] = {"/tmp", "."};

std::vector<std::unique_ptr<FileUnit>> open_units;
// The last direct unit looked up: the level loop reads one unit millions of times.
DirectUnit* last_direct = nullptr;

std::string_view without_trailing_blanks(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

int create_in(const std::string& folder) {
    std::string path = folder + "/varn-scratch-XXXXXX";
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(path.c_str());
    return fd;
}

// A temporary file removed from its folder at once: it goes with its descriptor, however
// the run ends.
int create_scratch_file() {
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir != nullptr && *tmpdir != '\0') {
        int fd = create_in(tmpdir);
        if (fd >= 0) return fd;
    }
    for (const char* folder : SCRATCH_FOLDERS) {
        int fd = create_in(folder);
        if (fd >= 0) return fd;
    }
    return -1;
}

// Opens a named file for reading and writing, else for reading only; ends the run when
// neither works. An input that is not a regular file (a named pipe, a device) opens for
// reading only: a pipe held open for writing by the run itself would never reach its end.
int open_named_file(const std::string& name, Status status, bool not_regular, bool& read_only) {
    const int create = status == Status::Unknown ? O_CREAT : 0;
    read_only = status == Status::Old && not_regular;
    int fd = -1;
    for (;;) {
        fd = read_only ? ::open(name.c_str(), O_RDONLY | O_CLOEXEC)
                       : ::open(name.c_str(), O_RDWR | O_CLOEXEC | create, 0666);
        if (fd < 0 && !read_only && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            read_only = true;
            continue;
        }
        // Opening a named pipe waits for the other end: a signal may end that wait.
        if (fd < 0 && errno == EINTR) {
            end_at_interrupted_wait();
            continue;
        }
        break;
    }
    if (fd < 0) open_error(errno == ENOENT && status == Status::Old ? FILE_NOT_FOUND : CANNOT_OPEN, name);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        open_error(CANNOT_OPEN, name);
    }
    return fd;
}

FileIdentity identity_of(const struct stat& info) {
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        S_ISREG(info.st_mode)};
}

// A named file the run has opened, as input (status old) or as output (status unknown).
struct RunFile {
    FileIdentity identity;
    std::string name;
    bool input;
};
std::vector<RunFile> run_files;

// The open unit of this number, or null.
FileUnit* find_unit(std::int32_t unit) {
    for (const auto& file : open_units)
        if (file->number() == unit) return file.get();
    return nullptr;
}

FileUnit& unit_with_access(std::int32_t unit, Operation op, Access access) {
    FileUnit* file = find_unit(unit);
    if (file == nullptr) runtime_error(UNIT_NOT_OPEN, op, unit);
    if (file->access() != access) runtime_error(WRONG_ACCESS, op, unit);
    return *file;
}

void forget_unit(std::size_t index) {
    last_direct = nullptr;
    open_units.erase(open_units.begin() + static_cast<std::ptrdiff_t>(index));
}

// One file on two units, or an output over a file the run has opened before, would lose
// what the file holds: the open is refused before anything is written or cut, and the unit
// that has the file open leaves it as it found it unless it writes.
void refuse_file_in_use(const std::string& name, const FileIdentity& file, Status status) {
    for (const auto& unit : open_units) {
        if (!unit->identity().same_file(file)) continue;
        unit->leave_as_found();
        open_error(FILE_ALREADY_OPEN, name,
                   "file is already open as " + unit->name() + " on unit " + std::to_string(unit->number()));
    }
    if (status != Status::Unknown) return;
    for (const RunFile& earlier : run_files) {
        if (!earlier.identity.same_file(file)) continue;
        if (earlier.input)
            open_error(FILE_IS_INPUT, name, "file is an input of this run (" + earlier.name + "), not overwritten");
        open_error(FILE_ALREADY_WRITTEN, name,
                   "file is already an output of this run (" + earlier.name + "), not overwritten");
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// FileUnit

FileUnit::FileUnit(std::int32_t number, std::string name, int fd, bool read_only, Access access)
    : number_(number), name_(std::move(name)), fd_(fd), read_only_(read_only), access_(access) {
    struct stat info {};
    if (::fstat(fd_, &info) == 0) identity_ = identity_of(info);
}

FileUnit::~FileUnit() { ::close(fd_); }

bool FileUnit::write_at(std::size_t offset, const void* data, std::size_t size) noexcept {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::pwrite(fd_, p, size, static_cast<off_t>(offset));
        // A pipe or terminal named as the file has no offsets: its bytes go in order.
        if (n < 0 && errno == ESPIPE) n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += static_cast<std::size_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void FileUnit::read_whole(std::vector<char>& data, Operation op) {
    constexpr std::size_t READ_STEP = 1 << 20;  // the first growth when the size was unknown
    struct stat info {};
    const std::size_t expected = ::fstat(fd_, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (expected > MAX_INPUT_BYTES) runtime_error(INPUT_WITHOUT_END, op, number_);
    // One byte more than the limit tells a longer input from one of just the limit.
    data.resize(expected + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > MAX_INPUT_BYTES) runtime_error(INPUT_WITHOUT_END, op, number_);
            data.resize(std::min(std::max(2 * used, used + READ_STEP), MAX_INPUT_BYTES + 1));
        }
        ssize_t n = ::pread(fd_, data.data() + used, data.size() - used, static_cast<off_t>(used));
        if (n < 0 && errno == ESPIPE) n = ::read(fd_, data.data() + used, data.size() - used);
        if (n < 0 && errno == EINTR) {
            // A pipe that waits for its writer: a signal may end the wait.
            end_at_interrupted_wait();
            continue;
        }
        if (n < 0) runtime_error(READ_FAILED, op, number_);
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    data.resize(used);
}

void FileUnit::check_writable() const {
    if (read_only_) runtime_error(READ_ONLY_FILE, Operation::Write, number_);
}

// ---------------------------------------------------------------------------------------
// SequentialUnit

void SequentialUnit::load() {
    read_whole(data_, Operation::Read);
    loaded_ = true;
    lines_.clear();
    scanned_ = 0;
}

bool SequentialUnit::line(std::size_t index, std::string_view& text) {
    if (writing_) return false;
    if (!loaded_) load();
    // A line ends at LF; a CR just before it is not part of it; a last line without LF
    // still counts (without a CR that ends it).
    while (lines_.size() <= index && scanned_ < data_.size()) {
        const char* start = data_.data() + scanned_;
        const void* lf = std::memchr(start, '\n', data_.size() - scanned_);
        std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data_.data()) : data_.size();
        std::size_t next = lf ? end + 1 : end;
        if (end > scanned_ && data_[end - 1] == '\r') --end;
        lines_.emplace_back(scanned_, end);
        scanned_ = next;
    }
    if (index >= lines_.size()) return false;
    text = std::string_view(data_.data() + lines_[index].first, lines_[index].second - lines_[index].first);
    return true;
}

bool SequentialUnit::holds_text_from(std::size_t index) {
    std::string_view text;
    if (!line(index, text)) return false;
    for (std::size_t i = lines_[index].first; i < data_.size(); ++i) {
        switch (data_[i]) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '\f':
        case '\x1a':  // the end-of-file mark of a DOS editor
            break;
        default: return true;
        }
    }
    return false;
}

// The first write after an open, a rewind or a read: the file keeps the records before the
// current one and loses the rest.
void SequentialUnit::start_writing() {
    // A read that stopped inside a line has used that line.
    const std::size_t keep = pos_.line + (pos_.column > 0 ? 1 : 0);
    std::size_t offset = 0;
    if (keep > 0) {
        std::string_view text;
        if (line(keep, text)) {
            offset = lines_[keep].first;
        } else {
            offset = data_.size();
            // The last line had no line end: the new record starts a line of its own.
            if (offset > 0 && data_.back() != '\n') pending_ = "\r\n";
        }
    }
    // A device named as the file (/dev/null, say) cannot be cut and need not be.
    if (::ftruncate(fd_, static_cast<off_t>(offset)) != 0 && errno != EINVAL)
        runtime_error(WRITE_FAILED, Operation::Write, number_);
    pending_offset_ = offset;
    empty_unless_written_ = false;
    data_.clear();
    data_.shrink_to_fit();
    lines_.clear();
    loaded_ = false;
    writing_ = true;
}

void SequentialUnit::write_records(const Records& records) {
    check_writable();
    if (!writing_) start_writing();
    for (std::string_view record : records) {
        pending_ += record;
        pending_ += "\r\n";
    }
    if (pending_.size() >= OUTPUT_CHUNK) write_back(Operation::Write);
}

void SequentialUnit::write_back(Operation op) {
    // An output file that the run opened but never wrote holds nothing after the run, not
    // what an earlier run left in it.
    if (op == Operation::Close && empty_unless_written_) {
        empty_unless_written_ = false;
        if (::ftruncate(fd_, 0) != 0 && errno != EINVAL) runtime_error(WRITE_FAILED, op, number_);
    }
    if (pending_.empty()) return;
    if (!write_at(pending_offset_, pending_.data(), pending_.size())) runtime_error(WRITE_FAILED, op, number_);
    pending_offset_ += pending_.size();
    pending_.clear();
}

void SequentialUnit::write_back_in_signal() noexcept {
    if (empty_unless_written_) (void)::ftruncate(fd_, 0);
    if (!pending_.empty()) write_at(pending_offset_, pending_.data(), pending_.size());
}

void SequentialUnit::rewind() {
    write_back(Operation::Rewind);
    writing_ = false;
    loaded_ = false;
    data_.clear();
    lines_.clear();
    scanned_ = 0;
    pos_ = Position{};
}

// ---------------------------------------------------------------------------------------
// The table of units

std::string unit_label(std::int32_t unit) {
    if (unit == CONSOLE) return "CON";
    if (FileUnit* file = find_unit(unit); file != nullptr && !file->name().empty()) return file->name();
    return "unit " + std::to_string(unit);
}

SequentialUnit& sequential_unit(std::int32_t unit, Operation op) {
    return static_cast<SequentialUnit&>(unit_with_access(unit, op, Access::Sequential));
}

DirectUnit& direct_unit(std::int32_t unit, Operation op) {
    if (last_direct != nullptr && last_direct->number() == unit) return *last_direct;
    last_direct = &static_cast<DirectUnit&>(unit_with_access(unit, op, Access::Direct));
    return *last_direct;
}

std::optional<RunEnd> close_all_units() {
    std::optional<RunEnd> failure;
    while (!open_units.empty()) {
        try {
            open_units.back()->write_back(Operation::Close);
        } catch (const RunEnd& end) {
            if (!failure) failure = end;
        }
        forget_unit(open_units.size() - 1);
    }
    return failure;
}

void write_back_all_in_signal() noexcept {
    // A scratch file goes with its descriptor: writing it out would only delay the end.
    for (const auto& file : open_units)
        if (file && !file->name().empty()) file->write_back_in_signal();
}

void forget_run_files() { run_files.clear(); }

}  // namespace recio::detail

namespace recio {

using detail::open_units;

namespace {

void open_unit(std::int32_t unit, std::string_view name, Status status, Access access, std::int32_t record_length) {
    if (unit == CONSOLE) runtime_error(CANNOT_OPEN, Operation::Open, unit);
    close(unit);
    if (access == Access::Direct && record_length < 1) runtime_error(BAD_RECORD_LENGTH, Operation::Open, unit);
    // No name at all makes a scratch file; a name of blanks is a fault of the caller.
    const bool scratch = status == Status::Scratch || name.empty();
    const std::string file_name(scratch ? std::string_view{} : detail::without_trailing_blanks(name));
    if (!scratch && file_name.empty()) runtime_error(EMPTY_FILE_NAME, Operation::Open, unit);
    // The system would take the name only up to a NUL and open another file.
    if (file_name.find('\0') != std::string::npos) open_error(NUL_IN_FILE_NAME, file_name);

    bool read_only = false;
    int fd = -1;
    if (scratch) {
        fd = detail::create_scratch_file();
        if (fd < 0) runtime_error(CANNOT_OPEN, Operation::Open, unit);
    } else {
        struct stat info {};
        const bool found = ::stat(file_name.c_str(), &info) == 0;
        if (found) detail::refuse_file_in_use(file_name, detail::identity_of(info), status);
        fd = detail::open_named_file(file_name, status, found && !S_ISREG(info.st_mode), read_only);
    }
    if (access == Access::Direct) {
        // The unit owns the descriptor from here on, also when loading the file fails.
        open_units.push_back(std::make_unique<detail::DirectUnit>(unit, file_name, fd, read_only, record_length));
    } else {
        auto file = std::make_unique<detail::SequentialUnit>(unit, file_name, fd, read_only);
        if (status == Status::Unknown && !scratch && !read_only) file->empty_unless_written();
        open_units.push_back(std::move(file));
    }
    if (!scratch) detail::run_files.push_back({open_units.back()->identity(), file_name, status == Status::Old});
}

void close_unit(std::int32_t unit) {
    for (std::size_t i = 0; i < open_units.size(); ++i) {
        if (open_units[i]->number() != unit) continue;
        // The unit goes also when its output cannot be written out (the diagnostic still
        // names its file).
        try {
            open_units[i]->write_back(Operation::Close);
        } catch (const RunEnd&) {
            detail::forget_unit(i);
            throw;
        }
        detail::forget_unit(i);
        return;
    }
}

}  // namespace

void open(std::int32_t unit, std::string_view name, Status status, Access access, std::int32_t record_length) {
    detail::while_busy([&] { open_unit(unit, name, status, access, record_length); });
}

void close(std::int32_t unit) {
    detail::while_busy([&] { close_unit(unit); });
}

void rewind(std::int32_t unit) {
    if (unit == CONSOLE) return;
    detail::while_busy([&] { detail::sequential_unit(unit, Operation::Rewind).rewind(); });
}

bool exists(std::string_view name) {
    const std::string file_name(detail::without_trailing_blanks(name));
    struct stat info {};
    return !file_name.empty() && file_name.find('\0') == std::string::npos && ::stat(file_name.c_str(), &info) == 0;
}

std::int64_t next_line_number(std::int32_t unit) {
    return static_cast<std::int64_t>(detail::sequential_unit(unit, Operation::Read).position().line) + 1;
}

bool holds_text_from_line(std::int32_t unit, std::int64_t line) {
    if (line < 1) return false;
    return detail::sequential_unit(unit, Operation::Read).holds_text_from(static_cast<std::size_t>(line - 1));
}

}  // namespace recio
