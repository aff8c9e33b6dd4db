#pragma once
// A text of fixed length, blank-padded, as the records hold their names and
// titles. Assigning a longer text cuts it; a shorter one is padded.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pile {

// The upper case of an ASCII letter, every other byte as it is: the readers
// and the layout parser must not depend on the process locale, which a host
// may set (in a Turkish locale the upper case of i is not I).
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text up to its last character that is neither a blank nor a zero byte.
inline std::string_view trim_trailing_blanks(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return s.substr(0, n);
}

template <std::size_t N>
struct FixedText {
    // Zero bytes before the first run, as every record field is.
    std::array<char, N> chars{};

    void assign(std::string_view s) {
        std::size_t n = s.size() < N ? s.size() : N;
        for (std::size_t i = 0; i < n; ++i) chars[i] = s[i];
        for (std::size_t i = n; i < N; ++i) chars[i] = ' ';
    }
    std::string_view view() const { return std::string_view(chars.data(), N); }
    // The text up to its last non-blank character.
    std::string_view trimmed() const { return trim_trailing_blanks(view()); }
    bool is_blank() const { return trimmed().empty(); }
    static constexpr std::size_t width() { return N; }
};

}  // namespace pile
