// The records of one write as a list of strings, for the tests of the record layer's writers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recio/engine.h"

namespace recio::testing {

inline std::vector<std::string> lines_of(const detail::Records& records) {
    std::vector<std::string> lines;
    for (std::string_view record : records) lines.emplace_back(record);
    return lines;
}

}  // namespace recio::testing
