// Direct-access records: the whole file in memory, record k at byte (k-1) x length, so a
// read is a bounds check and a copy; records written are written back in large runs.
#include "units_internal.h"

namespace recio::detail {

namespace {

// Memory is written back to the file in pages of this size...
constexpr std::size_t PAGE = 64 * 1024;
// ...once this many pages are waiting (4 MiB), and at the close.
constexpr std::size_t WRITE_BACK_PAGES = 64;

}  // namespace

DirectUnit::DirectUnit(std::int32_t number, std::string name, int fd, bool read_only, std::int32_t record_length)
    : FileUnit(number, std::move(name), fd, read_only, Access::Direct),
      length_(static_cast<std::size_t>(record_length)) {
    read_whole(data_, Operation::Open);
    // A file that ends inside a record has that record, its missing bytes zero.
    grow((data_.size() + length_ - 1) / length_ * length_);
}

void DirectUnit::grow(std::size_t size) {
    if (size <= data_.size()) return;
    data_.resize(size, 0);
    dirty_.resize((size + PAGE - 1) / PAGE, 0);
}

void DirectUnit::write(std::int32_t record, std::span<const std::byte> bytes) {
    check_writable();
    if (record < 1) runtime_error(BAD_RECORD_NUMBER, Operation::Write, number_);
    if (bytes.size() > length_) runtime_error(RECORD_TOO_LONG, Operation::Write, number_);
    const std::size_t offset = static_cast<std::size_t>(record - 1) * length_;
    grow(offset + length_);
    char* target = data_.data() + offset;
    if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
    // A short write still takes the whole record: the rest is zero bytes.
    std::memset(target + bytes.size(), 0, length_ - bytes.size());
    for (std::size_t page = offset / PAGE; page <= (offset + length_ - 1) / PAGE; ++page) {
        if (dirty_[page] == 0) {
            dirty_[page] = 1;
            ++dirty_count_;
        }
    }
    if (dirty_count_ >= WRITE_BACK_PAGES) write_back(Operation::Write);
}

void DirectUnit::fail_read(std::int32_t record, std::size_t size) const {
    if (record < 1) runtime_error(BAD_RECORD_NUMBER, Operation::Read, number_);
    if (size > length_) runtime_error(RECORD_TOO_LONG, Operation::Read, number_);
    runtime_error(RECORD_NOT_FOUND, Operation::Read, number_);
}

// Writes each run of consecutive dirty pages with one system call.
bool DirectUnit::write_dirty_pages() noexcept {
    bool ok = true;
    std::size_t page = 0;
    while (page < dirty_.size()) {
        if (dirty_[page] == 0) {
            ++page;
            continue;
        }
        std::size_t end = page;
        while (end < dirty_.size() && dirty_[end] != 0) dirty_[end++] = 0;
        const std::size_t from = page * PAGE;
        const std::size_t to = end * PAGE < data_.size() ? end * PAGE : data_.size();
        ok = write_at(from, data_.data() + from, to - from) && ok;
        page = end;
    }
    dirty_count_ = 0;
    return ok;
}

void DirectUnit::write_back(Operation op) {
    if (dirty_count_ > 0 && !write_dirty_pages()) runtime_error(WRITE_FAILED, op, number_);
}

void DirectUnit::write_back_in_signal() noexcept {
    if (dirty_count_ > 0) write_dirty_pages();
}

}  // namespace recio::detail

namespace recio {

void write_record(std::int32_t unit, std::int32_t record, std::span<const std::byte> bytes) {
    detail::while_busy([&] { detail::direct_unit(unit, Operation::Write).write(record, bytes); });
}

// A read changes nothing that a signal handler writes out, so it needs no guard (the level
// loop reads records millions of times).
void read_record(std::int32_t unit, std::int32_t record, std::span<std::byte> bytes) {
    detail::direct_unit(unit, Operation::Read).read(record, bytes);
}

}  // namespace recio
