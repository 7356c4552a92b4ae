// The FORMAT compiler: a lexer with one token of look-ahead and a recursive parser that turns
// a FORMAT text into an edit list with group markers and repeat counts. It serves the
// program's own layouts (compiled once) and the users' card formats (compiled when a read
// names a text other than the last one's).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine.h"
#include "errors.h"
#include "format_internal.h"

namespace recio {

namespace {

// Largest repeat count, field width, position or scale factor a FORMAT text may hold:
// far beyond any record the program reads or writes, small enough for plain int arithmetic.
constexpr std::int32_t MAX_FORMAT_NUMBER = 32767;
// Deepest nesting of parenthesised groups (the outermost parentheses count as one): far
// beyond any real layout, it bounds the parser's recursion on a malformed user text.
constexpr int MAX_GROUP_DEPTH = 32;
// Most steps one pass through a format may take, repeat counts unrolled and every pass
// through a group counted as a step of its own: bounds the work of a read under a user's
// text such as 9999(9999(9999(1X))) or 32767(32767(32767())) to a few milliseconds.
constexpr std::int64_t MAX_UNROLLED_EDITS = 1000000;

// Why a user's text that compiles is still refused.
constexpr const char* NO_DATA_DESCRIPTOR = "no data descriptor (I, F, E, D, G, A or L)";

using detail::is_digit;
using detail::is_letter;
using detail::upper;

// Blanks and tabs: insignificant in a FORMAT text outside its literals.
constexpr std::string_view INSIGNIFICANT = " \t";
bool is_insignificant(char c) { return INSIGNIFICANT.find(c) != std::string_view::npos; }

enum class Tok : std::uint8_t { LParen, RParen, Comma, Slash, Colon, Dollar, Point, Sign, Number, Name, Literal, End, Bad };

struct Token {
    Tok kind = Tok::End;
    std::size_t at = 0;     // 1-based character position in the text, for messages
    std::int32_t number = 0;
    char sign = '+';
    std::string name;       // upper case: I, F, ..., TL, TR, BN, BZ, SP, SS
    std::string text;       // literal text; for Bad, the message
};

// Splits a FORMAT text into tokens. Blanks are insignificant outside literals (also inside
// numbers and two-letter names); an apostrophe literal doubles its apostrophes; nH takes the
// next n characters as they stand.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text), end_(text.find_last_not_of(INSIGNIFICANT) + 1) {}

    const Token& peek() {
        if (!has_peek_) {
            peek_ = scan();
            has_peek_ = true;
        }
        return peek_;
    }
    Token take() {
        peek();
        has_peek_ = false;
        return std::move(peek_);
    }

private:
    // Position of the next character that is not a blank.
    std::size_t significant(std::size_t i) const {
        while (i < text_.size() && is_insignificant(text_[i])) ++i;
        return i;
    }

    Token bad(std::size_t at, std::string message) {
        Token t;
        t.kind = Tok::Bad;
        t.at = at + 1;
        t.text = std::move(message);
        return t;
    }

    Token scan() {
        i_ = significant(i_);
        Token t;
        t.at = i_ + 1;
        // The end stands right after the last character that is not a blank.
        if (i_ >= text_.size()) {
            t.at = end_ + 1;
            return t;
        }
        char c = text_[i_];
        switch (c) {
        case '(': t.kind = Tok::LParen; ++i_; return t;
        case ')': t.kind = Tok::RParen; ++i_; return t;
        case ',': t.kind = Tok::Comma; ++i_; return t;
        case '/': t.kind = Tok::Slash; ++i_; return t;
        case ':': t.kind = Tok::Colon; ++i_; return t;
        case '$': t.kind = Tok::Dollar; ++i_; return t;
        case '.': t.kind = Tok::Point; ++i_; return t;
        case '+':
        case '-': t.kind = Tok::Sign; t.sign = c; ++i_; return t;
        case '\'': return literal();
        default: break;
        }
        if (is_digit(c)) return number();
        if (is_letter(c)) return name();
        return bad(i_, std::string("unexpected character '") + c + "'");
    }

    Token literal() {
        std::size_t start = i_;
        Token t;
        t.kind = Tok::Literal;
        t.at = start + 1;
        ++i_;
        for (;;) {
            if (i_ >= text_.size()) return bad(start, "literal without its closing apostrophe");
            char c = text_[i_++];
            if (c != '\'') {
                t.text += c;
            } else if (i_ < text_.size() && text_[i_] == '\'') {
                t.text += '\'';  // two apostrophes stand for one
                ++i_;
            } else {
                return t;
            }
        }
    }

    Token number() {
        std::size_t start = i_;
        std::int32_t value = 0;
        while (i_ < text_.size() && is_digit(text_[i_])) {
            value = value * 10 + (text_[i_] - '0');
            if (value > MAX_FORMAT_NUMBER) return bad(start, "number larger than " + std::to_string(MAX_FORMAT_NUMBER));
            i_ = significant(i_ + 1);
            if (i_ < text_.size() && !is_digit(text_[i_])) break;
        }
        // nH: the next n characters, blanks included, are a literal.
        if (i_ < text_.size() && upper(text_[i_]) == 'H') {
            ++i_;
            if (value == 0) return bad(start, "0H holds no text");
            if (text_.size() - i_ < static_cast<std::size_t>(value)) return bad(start, "Hollerith text runs past the end");
            Token t;
            t.kind = Tok::Literal;
            t.at = start + 1;
            t.text = std::string(text_.substr(i_, value));
            i_ += value;
            return t;
        }
        Token t;
        t.kind = Tok::Number;
        t.at = start + 1;
        t.number = value;
        return t;
    }

    Token name() {
        Token t;
        t.kind = Tok::Name;
        t.at = i_ + 1;
        char first = upper(text_[i_++]);
        t.name = first;
        // Two-letter names: TL, TR, BN, BZ, SP, SS.
        std::size_t j = significant(i_);
        char second = j < text_.size() ? upper(text_[j]) : '\0';
        bool pair = (first == 'T' && (second == 'L' || second == 'R')) ||
                    (first == 'B' && (second == 'N' || second == 'Z')) ||
                    (first == 'S' && (second == 'P' || second == 'S'));
        if (pair) {
            t.name += second;
            i_ = j + 1;
        }
        return t;
    }

    std::string_view text_;
    std::size_t end_;  // the length without trailing blanks (npos + 1 = 0 for an all-blank text)
    std::size_t i_ = 0;
    Token peek_;
    bool has_peek_ = false;
};

// Descriptors after which (or before which) the comma may be left out: "/", ":", "$",
// literals, and after kP.
bool delimits_itself(EditOp op) {
    return op == EditOp::Slash || op == EditOp::Colon || op == EditOp::Dollar || op == EditOp::Literal ||
           op == EditOp::Scale;
}
bool starts_itself(Tok kind) {
    return kind == Tok::Slash || kind == Tok::Colon || kind == Tok::Dollar || kind == Tok::Literal;
}

class Parser {
public:
    Parser(std::string_view text, CompiledFormat& out) : lexer_(text), out_(out) {}

    // format := '(' list ')'; what follows the closing parenthesis has no effect.
    bool parse(std::string& error) {
        bool ok = parse_format();
        if (!ok) error = error_;
        return ok;
    }

private:
    bool fail(const Token& at, std::string message) {
        if (at.kind == Tok::Bad) message = at.text;
        error_ = message + " at character " + std::to_string(at.at);
        return false;
    }

    bool parse_format() {
        Token open = lexer_.take();
        if (open.kind != Tok::LParen) return fail(open, "a FORMAT text must begin with '('");
        if (!parse_list(1)) return false;
        Token close = lexer_.take();
        if (close.kind != Tok::RParen) return fail(close, "')' expected");
        if (unrolled_size() > MAX_UNROLLED_EDITS) {
            error_ = "repeat counts unroll to more than " + std::to_string(MAX_UNROLLED_EDITS) + " descriptors";
            return false;
        }
        for (std::size_t i = out_.reversion; i < out_.edits.size(); ++i)
            if (is_data(out_.edits[i].op)) out_.reversion_has_data = true;
        return true;
    }

    // list := [item { [','] item }], up to the ')' that closes it (not taken).
    bool parse_list(int depth) {
        if (lexer_.peek().kind == Tok::RParen) return true;
        for (;;) {
            if (!parse_item(depth)) return false;
            EditOp last = out_.edits.back().op;
            const Token& next = lexer_.peek();
            if (next.kind == Tok::RParen) return true;
            if (next.kind == Tok::Comma) {
                lexer_.take();
                if (lexer_.peek().kind == Tok::RParen) return fail(lexer_.peek(), "descriptor expected after ','");
                continue;
            }
            if (next.kind == Tok::End) return fail(next, "')' expected");
            if (delimits_itself(last) || starts_itself(next.kind)) continue;
            return fail(next, "',' or ')' expected");
        }
    }

    // Steps of one pass through the edit list: descriptors and group passes (capped past
    // the limit).
    std::int64_t unrolled_size() const {
        std::vector<std::int64_t> sums{0};  // per open group, innermost last
        for (const Edit& e : out_.edits) {
            if (e.op == EditOp::GroupStart) {
                sums.push_back(0);
            } else if (e.op == EditOp::GroupEnd) {
                // Each pass also takes the step back at the group's end, an empty group too.
                std::int64_t inner = (sums.back() + 1) * out_.edits[e.partner].repeat;
                sums.pop_back();
                sums.back() += inner;
            } else {
                sums.back() += e.repeat;
            }
            if (sums.back() > MAX_UNROLLED_EDITS) return MAX_UNROLLED_EDITS + 1;
        }
        return sums.back();
    }

    Edit& emit(EditOp op, std::int32_t repeat = 1) {
        Edit& e = out_.edits.emplace_back();
        e.op = op;
        e.repeat = repeat;
        return e;
    }

    // A count after a name (T5, TL3, the w of Fw.d): a number of at least `least`.
    bool count(const char* what, std::int32_t least, std::int32_t& value) {
        Token t = lexer_.take();
        if (t.kind != Tok::Number) return fail(t, std::string(what) + " expected");
        if (t.number < least) return fail(t, std::string(what) + " must be at least " + std::to_string(least));
        value = t.number;
        return true;
    }

    bool group(std::int32_t repeat, int depth, const Token& open) {
        if (depth + 1 > MAX_GROUP_DEPTH) return fail(open, "groups nested too deeply");
        std::size_t start = out_.edits.size();
        if (depth == 1) out_.reversion = start;  // the last outermost group seen so far
        emit(EditOp::GroupStart, repeat);
        if (!parse_list(depth + 1)) return false;
        Token close = lexer_.take();
        if (close.kind != Tok::RParen) return fail(close, "')' expected");
        Edit& end = emit(EditOp::GroupEnd);
        end.partner = start;
        out_.edits[start].partner = out_.edits.size() - 1;
        return true;
    }

    bool parse_item(int depth) {
        Token t = lexer_.take();
        switch (t.kind) {
        case Tok::Slash: emit(EditOp::Slash); return true;
        case Tok::Colon: emit(EditOp::Colon); return true;
        case Tok::Dollar: emit(EditOp::Dollar); return true;
        case Tok::Literal: emit(EditOp::Literal).text = std::move(t.text); return true;
        case Tok::LParen: return group(1, depth, t);
        case Tok::Sign: {
            Token k = lexer_.take();
            if (k.kind != Tok::Number) return fail(k, "scale factor expected after the sign");
            Token p = lexer_.take();
            if (p.kind != Tok::Name || p.name != "P") return fail(p, "P expected after a signed scale factor");
            emit(EditOp::Scale).n = t.sign == '-' ? -k.number : k.number;
            return true;
        }
        case Tok::Number: return counted_item(t, depth);
        case Tok::Name: return named_item(t, 1);
        default: return fail(t, "descriptor expected");
        }
    }

    // An item after a leading number: a repeat count, the n of nX or the k of kP.
    bool counted_item(const Token& number, int depth) {
        const Token& next = lexer_.peek();
        if (next.kind == Tok::Name && next.name == "P") {
            lexer_.take();
            emit(EditOp::Scale).n = number.number;
            return true;
        }
        if (number.number == 0) return fail(number, "a count of 0");
        switch (next.kind) {
        case Tok::LParen: {
            Token open = lexer_.take();
            return group(number.number, depth, open);
        }
        case Tok::Slash: lexer_.take(); emit(EditOp::Slash, number.number); return true;
        case Tok::Literal: {
            Token lit = lexer_.take();
            emit(EditOp::Literal, number.number).text = std::move(lit.text);
            return true;
        }
        case Tok::Name: {
            Token name = lexer_.take();
            if (name.name == "X") {
                emit(EditOp::X).n = number.number;
                return true;
            }
            return named_item(name, number.number);
        }
        default: return fail(next, "descriptor expected after a count");
        }
    }

    // A descriptor that begins with a name, with its repeat count (1 when none was given).
    bool named_item(const Token& name, std::int32_t repeat) {
        const std::string& n = name.name;
        struct Named {
            const char* name;
            EditOp op;
        };
        static constexpr Named DATA[] = {{"I", EditOp::I}, {"F", EditOp::F}, {"E", EditOp::E}, {"D", EditOp::D},
                                         {"G", EditOp::G}, {"A", EditOp::A}, {"L", EditOp::L}};
        for (const Named& data : DATA)
            if (n == data.name) return data_descriptor(data.op, repeat);
        if (repeat != 1) return fail(name, "a repeat count is not allowed before " + n);
        if (n == "X") {
            emit(EditOp::X).n = 1;  // X alone moves one column
            return true;
        }
        static constexpr Named CONTROL[] = {{"BN", EditOp::BN}, {"BZ", EditOp::BZ}, {"S", EditOp::S},
                                            {"SP", EditOp::SP}, {"SS", EditOp::SS}};
        for (const Named& control : CONTROL) {
            if (n == control.name) {
                emit(control.op);
                return true;
            }
        }
        static constexpr Named POSITION[] = {{"T", EditOp::T}, {"TL", EditOp::TL}, {"TR", EditOp::TR}};
        for (const Named& position : POSITION) {
            if (n == position.name) {
                std::int32_t c = 0;
                if (!count("column", 1, c)) return false;
                emit(position.op).n = c;
                return true;
            }
        }
        if (n == "P") return fail(name, "P needs a scale factor before it");
        return fail(name, "unknown descriptor " + n);
    }

    // Iw[.m], Fw.d, Ew.d[Ee], Dw.d, Gw.d[Ee], A[w], Lw.
    bool data_descriptor(EditOp op, std::int32_t repeat) {
        Edit e;
        e.op = op;
        e.repeat = repeat;
        if (op == EditOp::A) {
            if (lexer_.peek().kind == Tok::Number && !count("field width", 1, e.w)) return false;
            out_.edits.push_back(std::move(e));
            return true;
        }
        if (!count("field width", 1, e.w)) return false;
        if (op == EditOp::I) {
            e.d = -1;
            if (lexer_.peek().kind == Tok::Point) {
                lexer_.take();
                if (!count("minimum digits", 0, e.d)) return false;
                if (e.d > e.w) return fail(lexer_.peek(), "minimum digits wider than the field");
            }
        } else if (op != EditOp::L) {
            Token point = lexer_.take();
            if (point.kind != Tok::Point) return fail(point, "'.' and decimals expected");
            if (!count("decimals", 0, e.d)) return false;
            const Token& next = lexer_.peek();
            if ((op == EditOp::E || op == EditOp::G) && next.kind == Tok::Name && next.name == "E") {
                lexer_.take();
                if (!count("exponent digits", 1, e.e)) return false;
            }
        }
        out_.edits.push_back(std::move(e));
        return true;
    }

    Lexer lexer_;
    CompiledFormat& out_;
    std::string error_;
};

// Compiles `text` into `out`; false with `error` set when it does not compile.
bool compile_text(std::string_view text, CompiledFormat& out, std::string& error) {
    out = CompiledFormat{};
    out.text = std::string(text);
    return Parser(text, out).parse(error);
}

}  // namespace

Format::Format(std::string_view text) : compiled_(std::make_unique<CompiledFormat>()) {
    std::string error;
    if (!compile_text(text, *compiled_, error)) {
        std::fprintf(stderr, "VARN: program layout does not compile: %s: %.*s\n", error.c_str(),
                     static_cast<int>(text.size()), text.data());
        std::abort();
    }
}

Format::Format() = default;
Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

bool Format::compile(std::string_view text, Format& out, std::string* error) {
    auto compiled = std::make_unique<CompiledFormat>();
    std::string message;
    bool ok = compile_text(text, *compiled, message);
    // A user's text reads fields into items: one without a data descriptor would take none.
    if (ok && std::none_of(compiled->edits.begin(), compiled->edits.end(), [](const Edit& e) { return is_data(e.op); })) {
        message = NO_DATA_DESCRIPTOR;
        ok = false;
    }
    if (!ok) {
        if (error) *error = message;
        return false;
    }
    out.compiled_ = std::move(compiled);
    return true;
}

void check_user_format(std::int32_t unit, std::string_view setting, std::string_view format_text) {
    Format format;
    std::string error;
    if (Format::compile(format_text, format, &error)) return;
    // "invalid FORMAT text in ASSAY_CARD '(3F8.2,F8.3': ')' expected at character 12"
    const std::string_view shown = format_text.substr(0, format_text.find_last_not_of(' ') + 1);
    std::string message(error_message(FORMAT_ERROR));
    message += " in ";
    message += setting;
    message += " '";
    message += shown;
    message += "': ";
    message += error;
    runtime_error(FORMAT_ERROR, Operation::Read, unit, message);
}

namespace detail {

void layout_fault(const CompiledFormat& format, std::string_view what) {
    std::fprintf(stderr, "VARN: program layout %s: %.*s\n", format.text.c_str(), static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

}  // namespace detail

}  // namespace recio
