// Decimal text to binary, one function per target type: the text is checked to be a
// number of the form sign, digits with at most one point, optional exponent after E or D,
// and converted straight to the target type (never through a wider one).
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "fpu.h"

namespace recio::detail {

namespace {

// Checks the form and returns the text in the C library's notation (exponent letter E).
bool standard_form(std::string_view text, std::string& out) {
    out.clear();
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            out += c;
        } else if (c == '.' && !point) {
            point = true;
            out += c;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < text.size()) {
        char c = text[i];
        if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return false;
        out += 'E';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
        int exp_digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exp_digits) out += text[i];
        if (exp_digits == 0 || i != text.size()) return false;
    }
    return true;
}

}  // namespace

bool text_to_float(std::string_view text, float& value) {
    std::string s;
    if (!standard_form(text, s)) return false;
    TrapsMasked masked;
    errno = 0;
    float v = std::strtof(s.c_str(), nullptr);
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

bool text_to_double(std::string_view text, double& value) {
    std::string s;
    if (!standard_form(text, s)) return false;
    TrapsMasked masked;
    errno = 0;
    double v = std::strtod(s.c_str(), nullptr);
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

}  // namespace recio::detail
