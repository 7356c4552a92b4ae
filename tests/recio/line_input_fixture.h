// A line source over a list of strings, for the tests of the record layer's readers: each
// string is one line of a file, without its line end.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "recio/engine.h"

namespace recio::testing {

class LinesFixture : public detail::LineInput {
public:
    LinesFixture(std::initializer_list<std::string> lines) : lines_(lines) {}
    explicit LinesFixture(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The lines of a whole file text: a line ends at LF, and a CR just before it is dropped;
    // a last line without LF still counts.
    static LinesFixture from_text(std::string_view text) {
        std::vector<std::string> lines;
        while (!text.empty()) {
            std::size_t lf = text.find('\n');
            std::string_view line = text.substr(0, lf);
            if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.emplace_back(line);
            text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
        }
        return LinesFixture(std::move(lines));
    }

    bool line(std::size_t index, std::string_view& text) override {
        if (index >= lines_.size()) return false;
        text = lines_[index];
        return true;
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace recio::testing
