// Shared set-up of the dialogue tests: the console reads a given text, the response scratch
// file is open, the conversion memory is at its start value, the settings at their defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "control/control.h"
#include "control/main_program.h"
#include "recio/recio.h"
#include "shared/shared.h"

class DialogueFixture : public ::testing::Test {
protected:
    // The console reads `input`; every setting takes its built-in default.
    void start(std::string_view input) {
        recio::reset_for_tests(input);
        shared::reset_shared_tables();
        recio::open(SETTINGS_UNIT, "", recio::Status::Scratch);
        control::CONVERTED_REAL = 0.0f;
        control::CONVERTED_INTEGER = 0;
        set_default_settings();
    }
    void TearDown() override { recio::reset_for_tests(); }

    // The unit of the response scratch file, as in a run, and what ASK_RESPONSE is given for
    // the kinds a question does not ask.
    std::int32_t SETTINGS_UNIT = control::SETTINGS_UNIT_NUMBER;
    recio::Text<1> text_placeholder{' '};
    float real_placeholder = 0.0f;
    std::int32_t integer_placeholder = 0;

    // Runs `body`, which must end the run with a run-time error (status 1, standard error).
    template <class Body>
    static void expect_run_time_error(Body&& body) {
        try {
            body();
            ADD_FAILURE() << "the run did not end";
        } catch (const recio::RunEnd& end) {
            EXPECT_EQ(end.status, 1);
            EXPECT_TRUE(end.diagnostic);
        }
    }

    static void set_default_settings() {
        auto& s = shared::RUN_SETTINGS;
        s.BATCH_JOB = false;
        recio::assign(s.INPUT_FILENAME, "SAMPLE.PRN");
        recio::assign(s.HEADER_CARD, "FREE");
        recio::assign(s.SURVEY_CARD, "FREE");
        recio::assign(s.ASSAY_CARD, "FREE");
        s.NUMBER_OF_LABELS = 1;
        s.PAUSE_RATE_SEC = 1.0f;
        s.BENCH_HEIGHT = 20.0f;
        s.BASE_ELEV = 0.0f;
        recio::assign(s.COMP_OUT_FILENAME, "NONE");
        recio::assign(s.VARN_OUT_FILENAME, "NONE");
        recio::assign(s.VARN_RPT_FILENAME, "VARN.RPT");
        s.NVARN_SIDES = 4;
        s.VARN_AZIMUTH = 0.0f;
        s.VARN_RADIUS = 100.0f;
        for (int k = 1; k <= shared::MAX_LABELS; ++k) {
            recio::assign(s.LABEL_NAME[k], std::string("LABEL") + char('0' + k));
            recio::assign(s.LABEL_UNITS[k], "OUNCES");
            s.LABEL_CUTOFF[k] = 0.0f;
        }
        s.NUMBER_OF_ROCKS = -1;
    }
};

// Console lines as shown (without their carriage-control character), joined by CR LF.
inline std::string shown_lines(std::initializer_list<std::string_view> lines) {
    std::string out;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first) out += "\r\n";
        out += line;
        first = false;
    }
    return out;
}

// How often `part` occurs in `text`.
inline int count_of(std::string_view text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A text blank padded to its width, as a fixed-width setting holds it.
template <std::size_t N>
std::string padded(std::string_view text) {
    recio::Text<N> t;
    recio::assign(t, text);
    return std::string(recio::view(t));
}
