// Units and files: OPEN of old, unknown and scratch files, CLOSE, REWIND, the existence
// test, lines of DOS and Unix files, and the cut of a sequential file by a write.
#include "recio/recio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <thread>

#include "recio/errors.h"
#include "recio/units_internal.h"
#include "run_end_check.h"

namespace recio {
namespace {

using testing::ends_run;
using testing::file_text;
using testing::write_file;

class Units : public testing::InFreshFolder {
protected:
    // Closes every unit as the end of a run does.
    static void close_all_units_for_test() { (void)detail::close_all_units(); }
    // The lines that unit `unit` serves from its first, through the unit's own line source.
    static std::vector<std::string> lines_of(std::int32_t unit) {
        std::vector<std::string> lines;
        detail::SequentialUnit& file = detail::sequential_unit(unit, Operation::Read);
        std::string_view text;
        for (std::size_t i = 0; file.line(i, text); ++i) lines.emplace_back(text);
        return lines;
    }
};

const Format LINE{"(A)"};

TEST_F(Units, OldOfMissingFileIsRunTimeError) {
    // The trailing blanks of a fixed-width name are dropped before the lookup, and the message
    // shows the shortened name. The failed open must not create the file either.
    EXPECT_TRUE(ends_run([] { open(11, "SAMPLE.PRN                      ", Status::Old); }, 1,
                         "run-time error F6101: OPEN(SAMPLE.PRN) - file not found"));
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(Units, BlankNameIsRunTimeErrorButNoNameIsScratch) {
    // A name of 32 blanks is refused under both statuses, and the message gives the unit number
    // because there is no name to show.
    const std::string blanks(32, ' ');
    for (Status status : {Status::Old, Status::Unknown}) {
        EXPECT_TRUE(ends_run([&] { open(15, blanks, status); }, 1,
                             "run-time error F6103: OPEN(unit 15) - file name is blank"));
    }
    open(22, "", Status::Unknown);
    // Unit 22 can be written and read back, yet the folder shows no entry for it even while it is
    // open.
    write(22, LINE, {"kept"});
    rewind(22);
    EXPECT_EQ(lines_of(22), std::vector<std::string>{"kept"});
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(Units, DirectoryCannotBeOpened) {
    // Something exists under this name, so the error is F6102, cannot open, and not F6101, not
    // found.
    std::filesystem::create_directory("REPORT.TXT");
    EXPECT_TRUE(ends_run([] { open(15, "REPORT.TXT", Status::Unknown); }, 1,
                         "run-time error F6102: OPEN(REPORT.TXT) - cannot open file"));
}

TEST_F(Units, UnknownCreatesOrKeepsUntilWrittenThenHoldsWhatWasWritten) {
    open(13, "NEW.TXT", Status::Unknown);
    close(13);
    EXPECT_EQ(file_text("NEW.TXT"), "");

    write_file("OLD.TXT", "an old first line\nan old second line\n");
    // Opening as Unknown leaves the old lines readable; the trailing blanks of the name are
    // ignored here too.
    open(14, "OLD.TXT   ", Status::Unknown);
    EXPECT_EQ(lines_of(14), (std::vector<std::string>{"an old first line", "an old second line"}));
    rewind(14);
    // The first write after the rewind cuts the file at its start, so both old lines vanish and
    // not just the first. The second write then appends.
    write(14, LINE, {"NEW"});
    write(14, LINE, {"LINES"});
    close(14);
    EXPECT_EQ(file_text("OLD.TXT"), "NEW\r\nLINES\r\n");

    // Never written, it holds nothing after its close, not what an earlier run left in it.
    write_file("STALE.POL", "an earlier run's polygon\n");
    open(14, "STALE.POL", Status::Unknown);
    close(14);
    EXPECT_EQ(file_text("STALE.POL"), "");
}

TEST_F(Units, ScratchFilesLeaveNothingBehind) {
    open(12, "NAMED.TMP", Status::Scratch);
    open(22, "", Status::Unknown);
    write(12, LINE, {"a"});
    write(22, LINE, {"b"});
    // entries also lists the contents of the tmp folder, so a scratch file visible in either place
    // would fail this check, even while its unit is open.
    EXPECT_EQ(entries(), std::vector<std::string>{});
    close(12);
    close(22);
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(Units, DosAndUnixLinesReadAlike) {
    // A CR is removed only directly before LF: "\r\n" and "\n" alone each give an empty line,
    // while the CR in "A\rB" stays in the text. The last line counts although no line end follows
    // it.
    write_file("MIXED.PRN", "DOS\r\nUNIX\n\r\n\nA\rB\nlast without end");
    open(11, "MIXED.PRN", Status::Old);
    EXPECT_EQ(lines_of(11), (std::vector<std::string>{"DOS", "UNIX", "", "", "A\rB", "last without end"}));
    write_file("EMPTY.PRN", "");
    open(12, "EMPTY.PRN", Status::Old);
    EXPECT_EQ(lines_of(12), std::vector<std::string>{});
}

// The prompt reader's round: rewind, write the answer, rewind, read it back free-form.
TEST_F(Units, ResponseScratchRound) {
    open(22, "", Status::Unknown);
    struct Answer {
        const char* typed;
        int status;
        float value;
    };
    // For "x" the expected value is 0, the content set before the read: a failed conversion leaves
    // the target alone.
    const Answer answers[] = {{"  12.5", 0, 12.5f}, {"7", 0, 7.0f}, {"", END_OF_FILE, 0.0f}, {"x", INVALID_NUMBER, 0.0f}};
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.typed);
        // Without this rewind the write would land behind the answer just read, and the file would
        // grow by one line per round.
        rewind(22);
        write(22, LINE, {answer.typed});
        // The write leaves the unit behind its record, so it must go back to the start before the
        // answer can be read.
        rewind(22);
        float value = 0.0f;
        ASSERT_EQ(read_free_status(22, {value}), answer.status);
        EXPECT_EQ(value, answer.value);
        // The file holds just the last answer.
        EXPECT_EQ(lines_of(22).size(), 1u);
    }
}

TEST_F(Units, WriteAfterReadCutsAfterCurrentRecord) {
    write_file("DATA.TXT", "1\n2\n3\n");
    open(11, "DATA.TXT", Status::Old);
    std::int32_t value = 0;
    // Reading one value consumes the whole record, so the unit now stands between "1" and "2". The
    // write that follows cuts "2" and "3" away.
    read_free(11, {value});
    EXPECT_EQ(value, 1);
    write(11, LINE, {"X"});
    // Nothing follows what was just written.
    EXPECT_EQ(read_free_status(11, {value}), END_OF_FILE);
    // The read that met the end of the file does not spoil the position: Y lands directly after X.
    write(11, LINE, {"Y"});
    close(11);
    // The record that was kept retains its Unix line end; the new ones end in CR LF.
    EXPECT_EQ(file_text("DATA.TXT"), "1\nX\r\nY\r\n");

    // A last line without a line end still ends before the next record.
    write_file("SHORT.TXT", "1");
    open(11, "SHORT.TXT", Status::Old);
    read_free(11, {value});
    write(11, LINE, {"Z"});
    close(11);
    // The missing line end is supplied as CR LF before Z is written.
    EXPECT_EQ(file_text("SHORT.TXT"), "1\r\nZ\r\n");
}

TEST_F(Units, ManyRecordsAllReachTheFile) {
    // The records come to 268,890 bytes with their line ends, enough to make buffered output go
    // out in many pieces. Comparing the whole text reveals a lost, repeated or misplaced record.
    constexpr int RECORDS = 20000;
    open(15, "REPORT.TXT", Status::Unknown);
    std::string expected;
    for (int i = 0; i < RECORDS; ++i) {
        const std::string record = "record " + std::to_string(i);
        write(15, LINE, {std::string_view(record)});
        expected += record + "\r\n";
    }
    close(15);
    EXPECT_EQ(file_text("REPORT.TXT"), expected);
}

TEST_F(Units, FailedReadsWithoutStatusNameFileAndError) {
    write_file("SAMPLE.PRN", "abc\n");
    open(11, "SAMPLE.PRN", Status::Old);
    std::int32_t value = 0;
    // read_free ends the run where read_free_status would return the code, so each failure arrives
    // here as a RunEnd.
    EXPECT_TRUE(ends_run([&] { read_free(11, {value}); }, 1,
                         "run-time error F6502: READ(SAMPLE.PRN) - invalid number in input"));
    rewind(11);
    // Reading no items skips the only line, so the next read finds the end of the file instead of
    // the bad number.
    read_free(11, {});
    EXPECT_TRUE(ends_run([&] { read_free(11, {value}); }, 1,
                         "run-time error F6501: READ(SAMPLE.PRN) - end of file encountered"));
    open(22, "", Status::Unknown);
    EXPECT_TRUE(ends_run([&] { read_free(22, {value}); }, 1,
                         "run-time error F6501: READ(unit 22) - end of file encountered"));
}

TEST_F(Units, TransfersNeedAnOpenUnitOfTheirAccess) {
    std::int32_t value = 0;
    EXPECT_TRUE(ends_run([] { write(13, LINE, {"x"}); }, 1, "run-time error F6201: WRITE(unit 13) - unit not open"));
    // A negative unit number is treated like any other unit that is not open and appears in the
    // message with its sign.
    EXPECT_TRUE(ends_run([&] { read_free(-13, {value}); }, 1, "run-time error F6201: READ(unit -13) - unit not open"));
    EXPECT_TRUE(ends_run([] { rewind(14); }, 1, "run-time error F6201: REWIND(unit 14) - unit not open"));
    // Unit 12 is open this time, but for direct access with 52-byte records, so a sequential write
    // fails on the access and not on a missing unit.
    open(12, "", Status::Scratch, Access::Direct, 52);
    EXPECT_TRUE(ends_run([] { write(12, LINE, {"x"}); }, 1,
                         "run-time error F6202: WRITE(unit 12) - access does not match the unit"));
    close(99);  // not open: nothing happens
}

TEST_F(Units, ExistenceTestIgnoresTrailingBlanks) {
    write_file("VARN.INP", "&VARN /\n");
    EXPECT_TRUE(exists("VARN.INP      "));
    // The name lacks the last letter of the existing file: a matching beginning is not enough.
    EXPECT_FALSE(exists("VARN.IN"));
    // A blank name simply does not exist here, whereas open ends the run for it.
    EXPECT_FALSE(exists("        "));
    EXPECT_FALSE(exists(""));
}

TEST_F(Units, UserFormatIsCompiledAtItsRead) {
    write_file("HOLES.PRN", "DH1   12 3.5\nDH2   13 4.5\n");
    open(11, "HOLES.PRN", Status::Old);
    Text<3> name{};
    std::int32_t count = 0;
    float value = 0.0f;
    // The closing parenthesis is missing. The error comes before a record is consumed, so the
    // corrected format below still reads the DH1 line.
    EXPECT_EQ(read_user_status(11, "(A3,I5,F4.1", {name, count, value}), FORMAT_ERROR);
    // The fields split "DH1   12 3.5" by width: 3 characters "DH1", 5 characters "   12" and 4
    // characters " 3.5". The decimal point in the input decides the value, not the 1 in F4.1.
    ASSERT_EQ(read_user_status(11, "(A3,I5,F4.1)", {name, count, value}), 0);
    EXPECT_EQ(view(name), "DH1");
    EXPECT_EQ(count, 12);
    EXPECT_EQ(value, 3.5f);
    ASSERT_EQ(read_user_status(11, "(A3,I5,F4.1)", {name, count, value}), 0);
    EXPECT_EQ(count, 13);
    EXPECT_EQ(read_user_status(11, "(A3,I5,F4.1)", {name, count, value}), END_OF_FILE);
}

TEST_F(Units, InternalWriteFillsItsTextWithBlanks) {
    std::array<char, 8> text{};
    // I3 right-aligns 42 as " 42", and five blanks fill the rest of the eight characters.
    write_internal(text, Format("(I3)"), {std::int32_t{42}});
    EXPECT_EQ(std::string_view(text.data(), text.size()), " 42     ");
    // Text beyond the eight characters is cut off without an error.
    write_internal(text, Format("(A)"), {"much longer than eight"});
    EXPECT_EQ(std::string_view(text.data(), text.size()), "much lon");
}

TEST_F(Units, NamelistErrorSaysWhatWasWrong) {
    write_file("VARN.INP", "&VARN\n NO_SUCH_KEY = 1\n/\n");
    open(22, "VARN.INP", Status::Old);
    float height = 0.0f;
    const NamelistKey keys[] = {{"BENCH_HEIGHT", Kind::Real, 1, 0, &height}};
    // The RunEnd itself is taken because ends_run compares the full text, and here just the prefix
    // is fixed.
    const auto end = testing::run_end_of([&] { read_namelist(22, "VARN", keys); });
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 1);
    const std::string prefix = "run-time error F6601: READ(VARN.INP) - ";
    EXPECT_EQ(end->text.substr(0, prefix.size()), prefix);
    // The rest must differ from the standard message for this number, which shows that the
    // namelist reader's own detail was passed on.
    EXPECT_NE(end->text.substr(prefix.size()), error_message(NAMELIST_ERROR));
}

// A file that can be read but not written opens for reading; only a write fails. Run as a
// user without privileges (a child process) so that the file's mode counts.
TEST_F(Units, ReadOnlyFileOpensForReading) {
    // mkdtemp creates the folder for its owner alone, so its mode is widened too; otherwise the
    // unprivileged child could not reach the file at all.
    write_file("RO.TXT", "12\n");
    ::chmod("RO.TXT", 0444);
    ::chmod(folder_.c_str(), 0755);
    // The superuser bypasses file modes, so the child gives up its rights, the group first because
    // it could not change it after the user. Exit code 2 means that this failed, 3 a wrong value
    // read, 4 a wrong or missing write error.
    EXPECT_EXIT(
        {
            constexpr uid_t NOBODY = 65534;
            if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) std::_Exit(2);
            std::int32_t value = 0;
            open(11, "RO.TXT", Status::Unknown);
            read_free(11, {value});
            if (value != 12) std::_Exit(3);
            auto end = testing::run_end_of([] { write(11, LINE, {"x"}); });
            std::_Exit(end && end->text == "run-time error F6403: WRITE(RO.TXT) - file is read-only" ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

// One file on two units, or an output over a file the run opened as input or as another
// output, is refused at the open: nothing is written or cut, and the files keep what they
// held. Files are told apart by what they are, not by the names that reach them.
TEST_F(Units, FileInUseIsRefusedAtTheOpen) {
    struct InUseCase {
        const char* id;
        void (*opens)();
        const char* diagnostic;
    };
    static const InUseCase cases[] = {
        {"output-on-open-input",
         [] {
             open(11, "HOLES.PRN", Status::Old);
             open(13, "HOLES.PRN", Status::Unknown);
         },
         "run-time error F6106: OPEN(HOLES.PRN) - file is already open as HOLES.PRN on unit 11"},
        {"two-names-one-file",
         [] {
             open(14, "OUT.RPT", Status::Unknown);
             open(15, "./OUT.RPT", Status::Unknown);
         },
         "run-time error F6106: OPEN(./OUT.RPT) - file is already open as OUT.RPT on unit 14"},
        {"hard-link",
         [] {
             open(11, "HOLES.PRN", Status::Old);
             open(15, "LINKED.PRN", Status::Unknown);
         },
         "run-time error F6106: OPEN(LINKED.PRN) - file is already open as HOLES.PRN on unit 11"},
        {"input-on-two-units",
         [] {
             open(11, "HOLES.PRN", Status::Old);
             open(12, "HOLES.PRN", Status::Old);
         },
         "run-time error F6106: OPEN(HOLES.PRN) - file is already open as HOLES.PRN on unit 11"},
        {"output-over-closed-input",
         [] {
             open(22, "VARN.INP", Status::Old);
             close(22);
             open(15, "VARN.INP", Status::Unknown);
         },
         "run-time error F6107: OPEN(VARN.INP) - file is an input of this run (VARN.INP), not overwritten"},
        {"output-over-earlier-output",
         [] {
             open(13, "OUT.RPT", Status::Unknown);
             write(13, LINE, {"composite"});
             close(13);
             open(15, "./OUT.RPT", Status::Unknown);
         },
         "run-time error F6108: OPEN(./OUT.RPT) - file is already an output of this run (OUT.RPT), not "
         "overwritten"},
    };
    for (const InUseCase& c : cases) {
        SCOPED_TRACE(c.id);
        reset_for_tests();
        write_file("HOLES.PRN", "ZXDH-87-123B\n");
        write_file("VARN.INP", "&VARN /\n");
        write_file("OUT.RPT", "an earlier report\n");
        std::filesystem::remove("LINKED.PRN");
        std::filesystem::create_hard_link("HOLES.PRN", "LINKED.PRN");
        EXPECT_TRUE(ends_run(c.opens, 1, c.diagnostic));
        // The run's end closes every unit; a unit that has not written leaves its file as it was.
        close_all_units_for_test();
        EXPECT_EQ(file_text("HOLES.PRN"), "ZXDH-87-123B\n");
        EXPECT_EQ(file_text("VARN.INP"), "&VARN /\n");
        EXPECT_EQ(file_text("OUT.RPT"), std::string(c.id) == "output-over-earlier-output" ? "composite\r\n"
                                                                                            : "an earlier report\n");
    }
}

// What may share a file: a unit opened again on its own file, two outputs on a device, and an
// input that the run wrote before.
TEST_F(Units, FilesThatMayBeOpenedAgain) {
    write_file("HOLES.PRN", "ZXDH-87-123B\n");
    open(11, "HOLES.PRN", Status::Old);
    open(11, "./HOLES.PRN", Status::Old);
    open(13, "/dev/null", Status::Unknown);
    open(14, "/dev/null", Status::Unknown);
    write(13, LINE, {"gone"});
    write(14, LINE, {"gone too"});
    open(15, "OUT.CMP", Status::Unknown);
    write(15, LINE, {"composite"});
    close(15);
    open(12, "OUT.CMP", Status::Old);
    EXPECT_EQ(lines_of(12), std::vector<std::string>{"composite"});
}

// The system would take a name only up to a NUL and open another file: refused, nothing made.
TEST_F(Units, NulInTheFileNameIsRefused) {
    const std::string name("OUT\0.CMP", 8);
    EXPECT_TRUE(ends_run([&] { open(13, name, Status::Unknown); }, 1,
                         "run-time error F6105: OPEN(OUT<NUL>.CMP) - file name holds a NUL character"));
    EXPECT_EQ(entries(), std::vector<std::string>{});
    EXPECT_FALSE(exists(name));
}

// A named pipe as an input: opened for reading only, so its end comes when the writer is done.
TEST_F(Units, NamedPipeIsReadToItsEnd) {
    ASSERT_EQ(::mkfifo("HOLES.PRN", 0600), 0);
    std::thread writer([] {
        const int fd = ::open("HOLES.PRN", O_WRONLY);
        if (fd < 0) return;
        const std::string text = "first\nsecond\n";
        EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
    });
    open(11, "HOLES.PRN", Status::Old);
    EXPECT_EQ(lines_of(11), (std::vector<std::string>{"first", "second"}));
    writer.join();
    EXPECT_TRUE(ends_run([] { write(11, LINE, {"x"}); }, 1, "run-time error F6403: WRITE(HOLES.PRN) - file is read-only"));
}

// Where the next read begins, and whether anything but blanks follows a line.
TEST_F(Units, LineNumbersAndTextAfterThem) {
    write_file("HOLES.PRN", "one\ntwo\n \t\r\n\n\x1a");
    open(11, "HOLES.PRN", Status::Old);
    EXPECT_EQ(next_line_number(11), 1);
    read_free(11, {});
    EXPECT_EQ(next_line_number(11), 2);
    EXPECT_TRUE(holds_text_from_line(11, 1));
    EXPECT_TRUE(holds_text_from_line(11, 2));
    EXPECT_FALSE(holds_text_from_line(11, 3));
    EXPECT_FALSE(holds_text_from_line(11, 6));
    EXPECT_FALSE(holds_text_from_line(11, 0));
}

}  // namespace
}  // namespace recio
