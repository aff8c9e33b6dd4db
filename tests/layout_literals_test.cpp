// Every record layout written as a literal in the engine's sources parses.
// A layout with a fault would otherwise be found only when its line runs,
// which for a rare message may be never in the tests. The sources are read
// as C++ text: comments and character literals are passed over, adjacent
// string literals are joined as the compiler joins them, and a joined
// literal that begins with "(" and ends with ")" is a layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/record_output.hpp"
#include "test_support.hpp"

namespace {

struct Literal {
    std::string file;
    int line = 0;
    std::string text;
};

// The escape sequences the sources use; others stand for themselves.
char unescaped(char c) {
    switch (c) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case '0': return '\0';
        default: return c;
    }
}

// The string literals of one source, adjacent ones joined.
std::vector<Literal> string_literals(const std::string& file, const std::string& src) {
    std::vector<Literal> out;
    bool joining = false;  // only blanks and comments since the last literal
    int line = 1;
    std::size_t i = 0;
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            for (std::size_t k = i; k < end && k < src.size(); ++k) line += src[k] == '\n';
            i = end == std::string::npos ? src.size() : end + 2;
        } else if (c == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i) i += src[i] == '\\';
            ++i;
            joining = false;
        } else if (c == '"') {
            if (!joining) out.push_back({file, line, ""});
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\') out.back().text.push_back(unescaped(src[++i]));
                else out.back().text.push_back(src[i]);
            }
            ++i;
            joining = true;
        } else {
            ++i;
            joining = false;
        }
    }
    return out;
}

std::vector<Literal> layout_literals() {
    std::vector<Literal> layouts;
    const std::filesystem::path root(PILE_SOURCE_DIR);
    for (const char* folder : {"common", "run", "capacity", "settlement"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            for (Literal& l : string_literals(name, pile_test::read_file(entry.path().string()))) {
                if (l.text.size() >= 2 && l.text.front() == '(' && l.text.back() == ')') layouts.push_back(l);
            }
        }
    }
    return layouts;
}

}  // namespace

TEST(LayoutLiterals, EveryLayoutInTheSourcesParses) {
    const std::vector<Literal> layouts = layout_literals();
    bool found_progress_line = false, found_split_segment_message = false;
    for (const Literal& l : layouts) {
        SCOPED_TRACE(testing::Message() << l.file << ":" << l.line << ": " << l.text);
        EXPECT_NO_THROW(pile::parse_layout(l.text));
        found_progress_line |= l.text == "(/,/,9X,'COMPUTATION IS PROCEEDING........')";
        found_split_segment_message |= l.text.find("'DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF '") !=
                                       std::string::npos;
    }
    // The scan finds the layouts: one on a line of its own and one whose
    // literal is split over several lines.
    EXPECT_TRUE(found_progress_line);
    EXPECT_TRUE(found_split_segment_message);
    EXPECT_GT(layouts.size(), 50u);
}

// The scanner itself: comments, character literals with quotes and escapes
// inside literals do not confuse it.
TEST(LayoutLiterals, TheScanJoinsAdjacentLiteralsAndSkipsCommentsAndCharacters) {
    const std::string src =
        "// \"(not, a literal)\"\n"
        "if (c == '\"' || c == '\\'') f(\"(1X,\" /* between */ \"'a'\"\n"
        "  \",I3)\", 'x');\n"
        "g(\"(\\\"q\\\")\");\n";
    const std::vector<Literal> found = string_literals("x.cpp", src);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, "(1X,'a',I3)");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].text, "(\"q\")");
    EXPECT_EQ(found[1].line, 4);
}
