// Checks of the ends of a run in the record layer's tests: the RunEnd a call throws, its
// exit status, its exact text and the stream it goes to; and a scratch folder per test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "recio/recio.h"

namespace recio::testing {

// The RunEnd that `body` throws, or nothing when it returns.
template <class Body>
std::optional<RunEnd> run_end_of(Body&& body) {
    try {
        body();
    } catch (const RunEnd& end) {
        return end;
    }
    return std::nullopt;
}

// Whether `body` ends the run with `status` and exactly `text`: status 0 is a stop (text
// for standard output), any other a diagnostic (text for standard error).
template <class Body>
::testing::AssertionResult ends_run(Body&& body, int status, std::string_view text) {
    const std::optional<RunEnd> end = run_end_of(body);
    if (!end) return ::testing::AssertionFailure() << "the run did not end";
    if (end->status != status || end->text != text || end->diagnostic != (status != 0))
        return ::testing::AssertionFailure() << "ended with status " << end->status << ", diagnostic "
                                             << end->diagnostic << " and text \"" << end->text << "\"";
    return ::testing::AssertionSuccess();
}

inline std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void write_file(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs each test in a fresh folder of its own (the current directory) whose "tmp" folder
// takes the scratch files, with the record layer reset before and after.
class InFreshFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "varn-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(scratch_folder());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        const char* tmpdir = std::getenv("TMPDIR");
        previous_tmpdir_ = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
        ::setenv("TMPDIR", scratch_folder().c_str(), 1);
        reset_for_tests();
    }
    void TearDown() override {
        reset_for_tests();
        std::filesystem::current_path(previous_);
        if (previous_tmpdir_) {
            ::setenv("TMPDIR", previous_tmpdir_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path scratch_folder() const { return folder_ / "tmp"; }
    // The names in the test folder and its scratch folder, the scratch folder itself left out.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
            if (entry.path() != scratch_folder()) names.push_back(entry.path().lexically_relative(folder_).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;

private:
    std::filesystem::path previous_;
    std::optional<std::string> previous_tmpdir_;
};

}  // namespace recio::testing
