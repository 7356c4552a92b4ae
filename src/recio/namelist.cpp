// Namelist input of one group (&NAME key = values ... /): the settings file's syntax of key
// names, subscripts, character ranges, value lists, repeat factors and the group end, and the
// error message, with its line, for every way a group can be wrong.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine.h"
#include "errors.h"

namespace recio::detail {

namespace {

// Only the first 31 characters of a key name count; the rest is dropped.
constexpr std::size_t NAME_SIGNIFICANT = 31;
// The bases of an integer written base#digits.
constexpr std::int64_t MIN_BASE = 2;
constexpr std::int64_t MAX_BASE = 36;

// ---------------------------------------------------------------------------------------
// The lines of the file one character at a time, the line end a character of its own.
class Stream {
public:
    static constexpr int END = -1;       // after the last line
    static constexpr int LINE_END = '\n';  // the end of each line (never inside one)

    Stream(LineInput& input, Position start) : input_(input), line_(start.line), column_(start.column) { load(); }

    // The character at the cursor: a tab or a CR inside a line reads as a blank.
    int peek() const {
        if (at_end_) return END;
        if (column_ >= text_.size()) return LINE_END;
        char c = text_[column_];
        return c == '\t' || c == '\r' ? ' ' : static_cast<unsigned char>(c);
    }
    // Moves past the character at the cursor (past a line end: to the next line's start).
    void advance() {
        if (at_end_) return;
        if (column_ < text_.size()) {
            ++column_;
            return;
        }
        ++line_;
        column_ = 0;
        load();
    }
    // Moves past blanks and line ends, which separate like blanks.
    void skip_blanks() {
        for (int c = peek(); c == ' ' || c == LINE_END; c = peek()) advance();
    }
    // The 1-based number of the cursor's line; at the end of the file, the number of lines.
    std::size_t line_number() const { return at_end_ ? line_ : line_ + 1; }
    Position next_line_start() const { return Position{line_ + 1, 0}; }

private:
    void load() { at_end_ = !input_.line(line_, text_); }

    LineInput& input_;
    std::size_t line_;
    std::size_t column_;
    std::string_view text_;
    bool at_end_ = false;
};

// The error that ends the read, thrown inside this file only and returned to the caller.
struct Refusal {
    int code;
    std::string message;
};

[[noreturn]] void refuse(std::size_t line, const std::string& what) {
    throw Refusal{NAMELIST_ERROR, "line " + std::to_string(line) + ": " + what};
}

[[noreturn]] void refuse_end(const Stream& s, const std::string& what) {
    std::size_t lines = s.line_number();
    std::string where = lines == 0 ? "end of file (the file is empty)" : "end of file after line " + std::to_string(lines);
    throw Refusal{END_OF_FILE_ERROR, where + ": " + what};
}

bool same_name(std::string_view written, std::string_view key, std::size_t significant) {
    written = written.substr(0, significant);
    key = key.substr(0, significant);
    if (written.size() != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (upper(written[i]) != upper(key[i])) return false;
    return true;
}

std::string_view trim(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// A subscript or range bound: decimal digits, blanks around them; `empty_value` when the
// bound is empty.
bool bound_value(std::string_view t, std::int64_t empty_value, std::int64_t& value) {
    t = trim(t);
    if (t.empty()) {
        value = empty_value;
        return true;
    }
    return all_digits(t) && text_to_whole(t, 10, value);
}

const char* kind_name(Kind kind) {
    switch (kind) {
    case Kind::Integer: return "integer";
    case Kind::Real:
    case Kind::Double: return "real";
    case Kind::Logical: return "logical";
    case Kind::Text: return "text";
    }
    return "";
}

// ---------------------------------------------------------------------------------------
// Where the values of one assignment go: elements `next` onward of `key`, `left` of them;
// for a character range, positions `first` to `last` of one text element.
struct Target {
    const NamelistKey* key = nullptr;
    std::int32_t next = 0;  // 0-based element
    std::int32_t left = 0;
    bool ranged = false;
    std::int32_t first = 1;  // 1-based positions of the range
    std::int32_t last = 0;
};

class GroupReader {
public:
    GroupReader(LineInput& input, Position start, std::string_view group, std::span<const NamelistKey> keys)
        : s_(input, start), group_(group), keys_(keys) {}

    // Reads the group; on return the group has ended at its "/".
    void read() {
        find_group();
        while (true) {
            s_.skip_blanks();
            int c = s_.peek();
            if (c == Stream::END) refuse_unended();
            if (c == '/') {
                s_.advance();
                return;
            }
            Target target = read_target();
            if (read_values(target)) return;
            full_key_ = target.left == 0 ? target.key : nullptr;
        }
    }

    Position end_position() const { return s_.next_line_start(); }

private:
    // Takes the characters up to a blank, a line end, the end of the file or one of `stops`.
    std::string take_word(std::string_view stops) {
        std::string word;
        for (int c = s_.peek(); c != ' ' && c != Stream::LINE_END && c != Stream::END &&
                                stops.find(static_cast<char>(c)) == std::string_view::npos;
             c = s_.peek()) {
            word += static_cast<char>(c);
            s_.advance();
        }
        return word;
    }

    [[noreturn]] void refuse_unended() const { refuse_end(s_, "group &" + std::string(group_) + " not ended by /"); }

    // Skips to the first "&" followed by the group's name (any case; blanks and line ends may
    // stand between) and a blank or line end; after "&" and another name, to the next "&".
    void find_group() {
        while (true) {
            int c = s_.peek();
            while (c != '&' && c != Stream::END) {
                s_.advance();
                c = s_.peek();
            }
            if (c == Stream::END) refuse_end(s_, "no group &" + std::string(group_) + " found");
            s_.advance();
            s_.skip_blanks();
            const std::string word = take_word("&");
            if (s_.peek() != '&' && same_name(word, group_, std::string_view::npos)) return;
        }
    }

    // The key name, its subscript and character range, and the "=".
    Target read_target() {
        std::size_t line = s_.line_number();
        int c = s_.peek();
        if (c == '=' || c == '(')
            refuse(line, std::string("'") + static_cast<char>(c) + "' without a key name before it");
        std::string name;
        if (c == ',') {
            // A comma after a blank, where no value may follow: it begins the next name.
            name += ',';
            s_.advance();
            s_.skip_blanks();
        }
        name += take_word("(=");
        Target t;
        t.key = find_key(name, line);
        const NamelistKey& key = *t.key;
        t.left = key.count;

        s_.skip_blanks();
        if (s_.peek() == '(') {
            line = s_.line_number();
            std::string inside = read_parenthesis();
            if (key.count > 1) {
                set_subscript(t, inside, line);
                s_.skip_blanks();
                if (s_.peek() == '(') {
                    line = s_.line_number();
                    inside = read_parenthesis();
                    if (inside.find(':') == std::string::npos)
                        refuse(line, "second subscript on key " + std::string(key.name));
                    set_range(t, inside, line);
                }
            } else {
                if (inside.find(':') == std::string::npos)
                    refuse(line, "subscript on single-valued key " + std::string(key.name));
                set_range(t, inside, line);
            }
            s_.skip_blanks();
        }
        c = s_.peek();
        if (c == Stream::END) refuse_unended();
        if (c != '=')
            refuse(s_.line_number(), "'=' expected after key name " + std::string(key.name) + ", found '" +
                                         static_cast<char>(c) + "'");
        s_.advance();
        return t;
    }

    const NamelistKey* find_key(const std::string& name, std::size_t line) const {
        for (const NamelistKey& key : keys_)
            if (same_name(name, key.name, NAME_SIGNIFICANT)) return &key;
        std::string what = "no key named " + name + " in group " + std::string(group_);
        // A word that cannot begin a name (a number, a comma) was most likely meant as a value.
        if (full_key_ != nullptr && !name.empty() && !is_letter(name[0]) && name[0] != '$' && name[0] != '&')
            what += " (read as a key name after the last value of " + std::string(full_key_->name) + ")";
        refuse(line, what);
    }

    // The text between "(" and ")", line ends read as blanks.
    std::string read_parenthesis() {
        s_.advance();
        std::string inside;
        for (int c = s_.peek(); c != ')'; c = s_.peek()) {
            if (c == Stream::END) refuse_unended();
            inside += c == Stream::LINE_END ? ' ' : static_cast<char>(c);
            s_.advance();
        }
        s_.advance();
        return inside;
    }

    // NAME(i): the values fill the array from element i on.
    static void set_subscript(Target& t, const std::string& inside, std::size_t line) {
        const std::string name(t.key->name);
        if (inside.find(',') != std::string::npos) refuse(line, "second subscript on key " + name);
        std::int64_t i = 0;
        if (trim(inside).empty() || !bound_value(inside, 0, i))
            refuse(line, "subscript (" + inside + ") of key " + name + " is not a whole number");
        if (i < 1 || i > t.key->count)
            refuse(line, "subscript " + std::string(trim(inside)) + " outside 1 to " + std::to_string(t.key->count) +
                             " for key " + name);
        t.next = static_cast<std::int32_t>(i - 1);
        t.left = t.key->count - t.next;
    }

    // (j:k): only positions j to k of one text element take the value.
    static void set_range(Target& t, const std::string& inside, std::size_t line) {
        const std::string name(t.key->name);
        if (t.key->kind != Kind::Text) refuse(line, "character range on key " + name + ", which is not a text");
        std::size_t colon = inside.find(':');
        std::string_view view(inside);
        std::int64_t j = 0;
        std::int64_t k = 0;
        if (!bound_value(view.substr(0, colon), 1, j) || !bound_value(view.substr(colon + 1), t.key->width, k))
            refuse(line, "character range (" + inside + ") of key " + name + " is not of the form (j:k)");
        if (j < 1 || k < j - 1 || k > t.key->width)
            refuse(line, "character range (" + inside + ") outside the text of key " + name + " (1 to " +
                             std::to_string(t.key->width) + ")");
        t.ranged = true;
        t.first = static_cast<std::int32_t>(j);
        t.last = static_cast<std::int32_t>(k);
        t.left = 1;
    }

    // The list of values of one key. A comma that touches a value separates it from the next
    // value or name; one after a blank separates it from a further value while elements are
    // left; a comma with no value since the "=" or the last comma is a null. After a value a
    // word that begins with a letter or "$" is the next key name. True when "/" ended the group.
    bool read_values(Target& t) {
        enum class After { Equals, Value, TouchingComma, BlankComma };
        After after = After::Equals;
        while (true) {
            bool after_value = after == After::Value || after == After::TouchingComma;
            if (after_value && t.left == 0) return false;  // whatever follows is the next name
            s_.skip_blanks();
            int c = s_.peek();
            if (c == Stream::END) refuse_unended();
            if (c == '/') {
                s_.advance();
                return true;
            }
            if (after_value && (is_letter(static_cast<char>(c)) || c == '$')) return false;
            if (c == ',') {
                s_.advance();
                if (after == After::Value) {
                    after = After::BlankComma;
                } else {
                    skip_elements(t, 1);  // null value
                    after = After::TouchingComma;
                }
                continue;
            }
            read_value(t);
            if (s_.peek() == ',') {
                s_.advance();
                after = After::TouchingComma;
            } else {
                after = After::Value;
            }
        }
    }

    static void skip_elements(Target& t, std::int64_t n) {
        t.next += static_cast<std::int32_t>(n);
        t.left -= static_cast<std::int32_t>(n);
    }

    // One value, or a repeat factor with its value or its nulls, into the next elements.
    void read_value(Target& t) {
        const NamelistKey& key = *t.key;
        const std::string name(key.name);
        std::size_t line = s_.line_number();
        if (s_.peek() == '\'') {
            if (key.kind != Kind::Text) refuse(line, "text in apostrophes for " + std::string(kind_name(key.kind)) + " key " + name);
            const std::string text = read_text(key);
            if (!text.empty()) store_text(t, text);  // '' is a null value
            skip_elements(t, 1);
            return;
        }
        const std::string word = take_word(",/");
        std::int64_t repeat = 1;
        std::string_view value(word);
        std::size_t star = word.find('*');
        if (star != std::string::npos && all_digits(value.substr(0, star)) &&
            text_to_whole(value.substr(0, star), 10, repeat)) {
            if (repeat < 1) refuse(line, "repeat count " + word.substr(0, star) + " below 1 for key " + name);
            if (repeat > t.left)
                refuse(line, "repeat count " + word.substr(0, star) + " runs past the last element of key " + name);
            value.remove_prefix(star + 1);
            if (value.empty()) {
                skip_elements(t, repeat);  // r nulls
                return;
            }
            if (value.front() == '\'') {
                if (key.kind == Kind::Text) refuse(line, "repeat count with a text value for key " + name);
                refuse(line, "text in apostrophes for " + std::string(kind_name(key.kind)) + " key " + name);
            }
        }
        if (key.kind == Kind::Text)
            refuse(line, "value " + word + " for text key " + name + " is not between apostrophes");
        for (std::int64_t n = 0; n < repeat; ++n) {
            store_value(t, value, line);
            skip_elements(t, 1);
        }
    }

    // A text between apostrophes; two apostrophes stand for one, a line end is not part of it.
    std::string read_text(const NamelistKey& key) {
        s_.advance();
        std::string text;
        while (true) {
            int c = s_.peek();
            if (c == Stream::END) refuse_end(s_, "text for key " + std::string(key.name) + " not closed by an apostrophe");
            s_.advance();
            if (c == Stream::LINE_END) continue;
            if (c == '\'') {
                if (s_.peek() != '\'') return text;
                s_.advance();
            }
            text += static_cast<char>(c);
        }
    }

    static void store_text(const Target& t, const std::string& text) {
        const NamelistKey& key = *t.key;
        char* element = static_cast<char*>(key.target) + static_cast<std::size_t>(t.next) * key.width;
        if (t.ranged)
            assign(std::span<char>(element + t.first - 1, static_cast<std::size_t>(t.last - t.first + 1)), text);
        else
            assign(std::span<char>(element, static_cast<std::size_t>(key.width)), text);
    }

    // A number or logical value into element t.next of its key.
    static void store_value(const Target& t, std::string_view value, std::size_t line) {
        const NamelistKey& key = *t.key;
        const std::string name(key.name);
        const std::string written(value);
        switch (key.kind) {
        case Kind::Integer:
            static_cast<std::int32_t*>(key.target)[t.next] = integer_value(written, name, line);
            return;
        case Kind::Real: {
            float v = 0.0f;
            if (!text_to_float(value, v)) real_refused(written, name, line);
            static_cast<float*>(key.target)[t.next] = v;
            return;
        }
        case Kind::Double: {
            double v = 0.0;
            if (!text_to_double(value, v)) real_refused(written, name, line);
            static_cast<double*>(key.target)[t.next] = v;
            return;
        }
        case Kind::Logical: {
            // An optional ".", then T or F; the rest of the word does not count.
            std::size_t i = !value.empty() && value[0] == '.' ? 1 : 0;
            char letter = i < value.size() ? upper(value[i]) : ' ';
            if (letter != 'T' && letter != 'F')
                refuse(line, "value " + written + " for logical key " + name + " is not T or F");
            static_cast<bool*>(key.target)[t.next] = letter == 'T';
            return;
        }
        case Kind::Text:
            break;
        }
    }

    // Decimal digits with an optional sign, or the sign, a base, "#" and digits in that base.
    static std::int32_t integer_value(const std::string& written, const std::string& name, std::size_t line) {
        const std::string what = "value " + written + " for integer key " + name;
        std::string_view body(written);
        // The sign is applied to the magnitude read after it: the digits are converted where
        // they stand. (Copying the sign into a text of its own to put before them made GCC 12
        // at -O3 warn of an overlapping copy, -Wrestrict, that cannot happen.)
        bool negative = false;
        if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
            negative = body[0] == '-';
            body.remove_prefix(1);
        }
        int base = 10;
        std::size_t hash = body.find('#');
        if (hash != std::string_view::npos) {
            std::int64_t b = 0;
            if (!all_digits(body.substr(0, hash)) || !text_to_whole(body.substr(0, hash), 10, b))
                refuse(line, what + " is not a whole number");
            if (b < MIN_BASE || b > MAX_BASE) refuse(line, what + " has a base outside 2 to 36");
            base = static_cast<int>(b);
            body.remove_prefix(hash + 1);
        }
        std::int64_t v = 0;
        if (body.empty() || body[0] == '+' || body[0] == '-' || !text_to_whole(body, base, v))
            refuse(line, what + " is not a whole number");
        if (negative) v = -v;
        if (!fits_int32(v)) refuse(line, what + " is outside the 32-bit range");
        return static_cast<std::int32_t>(v);
    }

    // A real that does not convert: a number too large for a single, or no number at all.
    [[noreturn]] static void real_refused(const std::string& written, const std::string& name, std::size_t line) {
        double wide = 0.0;
        if (text_to_double(written, wide))
            refuse(line, "value " + written + " for real key " + name + " is beyond the single-precision range");
        refuse(line, "value " + written + " for real key " + name + " is not a number");
    }

    Stream s_;
    std::string_view group_;
    std::span<const NamelistKey> keys_;
    const NamelistKey* full_key_ = nullptr;  // the key before, when it took all its elements
};

}  // namespace

// Reads group `group` from `pos` on into the keys' targets. On success `pos` is the start of
// the line after the "/" that ends the group (the rest of the file is not read).
NamelistError namelist_read(LineInput& input, Position& pos, std::string_view group, std::span<const NamelistKey> keys) {
    GroupReader reader(input, pos, group, keys);
    try {
        reader.read();
    } catch (const Refusal& r) {
        return NamelistError{r.code, r.message};
    }
    pos = reader.end_position();
    return NamelistError{};
}

}  // namespace recio::detail
