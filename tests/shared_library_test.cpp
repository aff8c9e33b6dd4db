// The engine as the host sees it: the shared library loaded at run time and
// IVESKO called through the symbol it exports, with its result codes, its
// floating-point environment, and several runs in one process.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <link.h>
#include <string>
#include <vector>

#include "run/ivesko.h"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;
namespace fs = std::filesystem;

namespace {

using IveskoFunction = std::int32_t (*)(std::int32_t, std::int32_t);

// The library stays loaded for the whole test program, as it would in a host.
struct Library {
    void* handle = nullptr;
    IveskoFunction ivesko = nullptr;
    Library() {
        handle = dlopen(IVESKO_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) ivesko = reinterpret_cast<IveskoFunction>(dlsym(handle, "IVESKO"));
    }
};

Library& library() {
    static Library lib;
    return lib;
}

std::int32_t call(std::int32_t first = IVESKO_FIRST_VALUE, std::int32_t second = IVESKO_SECOND_VALUE) {
    return library().ivesko(first, second);
}

class SharedLibrary : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(library().handle, nullptr) << dlerror();
        ASSERT_NE(library().ivesko, nullptr) << "IVESKO is not exported";
    }
};

}  // namespace

// The names the library file defines in its dynamic symbol table, as the
// dynamic linker sees them (section headers of the ELF file).
std::vector<std::string> exported_names(const std::string& path) {
    const std::string image = read_file(path);
    std::vector<std::string> names;
    if (image.size() < sizeof(ElfW(Ehdr))) return names;
    const auto* base = reinterpret_cast<const unsigned char*>(image.data());
    ElfW(Ehdr) header;
    std::memcpy(&header, base, sizeof header);
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::memcpy(&sections[i], base + header.e_shoff + i * header.e_shentsize, sizeof(ElfW(Shdr)));
    }
    for (const ElfW(Shdr)& table : sections) {
        if (table.sh_type != SHT_DYNSYM) continue;
        const ElfW(Shdr)& strings = sections.at(table.sh_link);
        for (std::size_t off = 0; off + sizeof(ElfW(Sym)) <= table.sh_size; off += sizeof(ElfW(Sym))) {
            ElfW(Sym) symbol;
            std::memcpy(&symbol, base + table.sh_offset + off, sizeof symbol);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            if (symbol.st_shndx == SHN_UNDEF || binding == STB_LOCAL) continue;
            names.emplace_back(reinterpret_cast<const char*>(base + strings.sh_offset + symbol.st_name));
        }
    }
    return names;
}

TEST_F(SharedLibrary, ExportsTheEntryPointAndNothingElse) {
    EXPECT_EQ(exported_names(IVESKO_SHARED_LIBRARY_PATH), std::vector<std::string>{"IVESKO"});
    EXPECT_EQ(dlsym(library().handle, "_ZN4pile17run_pile_analysisERi"), nullptr);
    EXPECT_EQ(dlsym(library().handle, "_ZN4pile9PileInputE"), nullptr);
}

TEST_F(SharedLibrary, WrongArgumentsAreRejectedBeforeAnythingIsOpened) {
    struct Case {
        std::int32_t first, second, expected;
    };
    const Case cases[] = {
        {IVESKO_FIRST_VALUE + 1, IVESKO_SECOND_VALUE, 2},
        {-1, IVESKO_SECOND_VALUE - 1, 2},  // both wrong: the first check decides
        {0, 0, 2},
        {IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE + 1, 1},
        {IVESKO_FIRST_VALUE, -IVESKO_SECOND_VALUE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        TempWorkDir dir;
        EXPECT_EQ(call(c.first, c.second), c.expected);
        EXPECT_TRUE(fs::is_empty(dir.path()));  // not even names.dat is created
    }
}

TEST_F(SharedLibrary, ResultCodesOfRuns) {
    {
        SCOPED_TRACE("complete");
        TempWorkDir dir;
        copy_example(PIPE_PILE_EXAMPLE);
        EXPECT_EQ(call(), 0);
        expect_header(read_file("pile.out"));
    }
    {
        SCOPED_TRACE("input check");
        TempWorkDir dir;
        Deck deck;
        deck.counts = "1  1  1  0";
        write_run_files(deck);
        StderrCapture errors;
        EXPECT_EQ(call(), 1);
        const std::string report = read_file("pile.out");
        expect_header(report);
        EXPECT_NE(after_header(report).find("COMPUTATION DOES NOT PROCEED"), std::string::npos) << report;
        EXPECT_EQ(read_file("pile.plt"), "");
    }
    {
        SCOPED_TRACE("depth check");
        TempWorkDir dir;
        Deck deck;
        deck.depths = "50.0  0.0";
        write_run_files(deck);
        EXPECT_EQ(call(), 1);
        EXPECT_EQ(after_header(read_file("pile.out")).rfind(DEEPEST_SOIL_MESSAGE, 0), 0u);
    }
    {
        SCOPED_TRACE("overwrite");
        TempWorkDir dir;
        write_names_file("pile.dat", "pile.dat", "pile.plt", "cpt.dat");
        write_file("pile.dat", Deck().text());
        StderrCapture errors;
        EXPECT_EQ(call(), 1);
        EXPECT_EQ(read_file("pile.dat"), Deck().text());
        EXPECT_NE(errors.text(), "");
    }
    {
        SCOPED_TRACE("no names.dat");
        TempWorkDir dir;
        StderrCapture errors;
        EXPECT_EQ(call(), 3);
        EXPECT_TRUE(file_exists("names.dat"));
        EXPECT_NE(errors.text().find("names.dat"), std::string::npos);
    }
    {
        SCOPED_TRACE("bad token");
        TempWorkDir dir;
        Deck deck;
        deck.options = "0.0  1.0  steel  0.0  4  0  0";
        write_run_files(deck);
        StderrCapture errors;
        EXPECT_EQ(call(), 3);
        expect_header(read_file("pile.out"));
        EXPECT_EQ(after_header(read_file("pile.out")), "");
        EXPECT_NE(errors.text().find("pile.dat"), std::string::npos);
    }
}

// The library keeps its records between calls, but every run starts from
// those of a freshly loaded library: a value that the second input leaves out
// (a null) is 0, not the first run's, as the depth message shows.
TEST_F(SharedLibrary, SecondRunInTheSameProcess) {
    TempWorkDir dir;
    Deck first;
    first.depths = "50.0  0.0";
    write_run_files(first);
    ASSERT_EQ(call(), 1);
    EXPECT_EQ(after_header(read_file("pile.out")),
              std::string(DEEPEST_SOIL_MESSAGE) + "  50.00 FT.\r\n" +
                  "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      79.00 FT.\r\n");

    Deck second;
    second.depths = ",0.0";
    second.pile_line = "0.0  0.0  24.0  22.5  29000000.0  90.0  5.0";
    write_run_files(second);
    ASSERT_EQ(call(), 1);
    EXPECT_EQ(after_header(read_file("pile.out")),
              std::string(DEEPEST_SOIL_MESSAGE) + "   0.00 FT.\r\n" +
                  "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      89.00 FT.\r\n");

    // And a complete run after the stopped ones.
    copy_example(PIPE_PILE_EXAMPLE);
    EXPECT_EQ(call(), 0);
    const std::string report = read_file("pile.out");
    expect_header(report);
    EXPECT_EQ(report.find("COMPUTATION DOES NOT PROCEED"), std::string::npos);
}

// The host's floating-point environment is its own: a host that traps on
// inexact results and rounds upward is not disturbed by the run and gets
// its modes and flags back unchanged.
TEST_F(SharedLibrary, CallerFloatingPointEnvironmentIsKept) {
    TempWorkDir dir;
    copy_example(PIPE_PILE_EXAMPLE);
    std::int32_t result;
    int rounding_after, flags_after, traps_after = 0;
    {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(FE_OVERFLOW);
        std::fesetround(FE_UPWARD);
#if defined(__GLIBC__)
        feenableexcept(FE_INEXACT);
#endif
        result = call();
#if defined(__GLIBC__)
        traps_after = fegetexcept();
        fedisableexcept(FE_ALL_EXCEPT);
#endif
        rounding_after = std::fegetround();
        flags_after = std::fetestexcept(FE_ALL_EXCEPT);
        std::fesetround(FE_TONEAREST);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rounding_after, FE_UPWARD);
    EXPECT_EQ(flags_after, FE_OVERFLOW);
#if defined(__GLIBC__)
    EXPECT_EQ(traps_after, FE_INEXACT);
#endif
}
