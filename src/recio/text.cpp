// Fixed-width texts: assignment with blank fill and the search for a word.
#include <algorithm>
#include <cstring>

#include "recio.h"

namespace recio {

void assign(std::span<char> dest, std::string_view value) {
    const std::size_t n = std::min(dest.size(), value.size());
    if (n > 0) std::memmove(dest.data(), value.data(), n);
    std::fill(dest.begin() + static_cast<std::ptrdiff_t>(n), dest.end(), ' ');
}

bool contains(std::string_view t, std::string_view word) { return t.find(word) != std::string_view::npos; }

}  // namespace recio
