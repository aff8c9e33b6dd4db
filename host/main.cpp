// Command-line stand-in for the host application: runs an analysis in each
// working directory given, in turn and in one process, by calling IVESKO with
// the agreed values.
//
// On Windows it does what the real host does: it loads the engine's DLL at run
// time and calls the exported IVESKO through a __stdcall pointer, so the call
// crosses the library's real interface. The DLL is taken from the folder of
// this program only, never from a working directory, which holds the job's
// files and nothing that should run.
//
// Elsewhere it is linked to the shared library and uses only the C library:
// a process that runs one analysis then loads no C++ runtime for the host
// (the library carries its own), which is much of the time a short run takes.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "run/ivesko.h"

#if defined(_WIN32)
#include <filesystem>
#include <string>
#include <system_error>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int EXIT_USAGE = 64;
constexpr int EXIT_NO_DIRECTORY = 66;
constexpr int EXIT_NO_ENGINE = 69;

void usage(std::FILE* to) {
    std::fputs("usage: pile_host [WORKING_DIRECTORY...]\n"
               "  Runs one analysis in each WORKING_DIRECTORY in turn (default: the current\n"
               "  directory), which holds names.dat and the files it names. With one\n"
               "  directory it exits with the engine's result code:\n"
               "    0  the run went through to the end\n"
               "    1  an input check stopped the run (the message is in the report and on\n"
               "       the console) or a result was not a finite number; or an output file\n"
               "       would overwrite an input, the other output or names.dat (nothing is\n"
               "       written, the message is on standard error); or the second argument\n"
               "       of IVESKO was not the agreed value\n"
               "    2  the first argument of IVESKO was not the agreed value; nothing opened\n"
               "    3  a file could not be opened, read or written (end of file, read error,\n"
               "       a token that is not a number, a full disk), or an internal error; the\n"
               "       message is on standard error, the report keeps what was written\n"
               "  With several it writes 'pile_host: DIRECTORY: result N' to standard output\n"
               "  after each run and exits with the last run's code. Its own codes: 64 bad\n"
               "  arguments, 66 a directory that cannot be entered, 69 the engine cannot be\n"
               "  loaded.\n",
               to);
}

using EngineCall = std::int32_t(IVESKO_CALL*)(std::int32_t, std::int32_t);

#if defined(_WIN32)

// The engine's DLL beside this program.
EngineCall load_engine() {
    char program[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        std::fprintf(stderr, "pile_host: cannot find the folder of this program (error %lu)\n", GetLastError());
        return nullptr;
    }
    std::string library(program, length);
    std::size_t slash = library.find_last_of("\\/");
    library = (slash == std::string::npos ? std::string() : library.substr(0, slash + 1)) + "ivesko.dll";
    HMODULE module = LoadLibraryExA(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        std::fprintf(stderr, "pile_host: cannot load '%s' (error %lu)\n", library.c_str(), GetLastError());
        return nullptr;
    }
    FARPROC entry = GetProcAddress(module, "IVESKO");
    if (entry == nullptr) {
        std::fprintf(stderr, "pile_host: '%s' exports no IVESKO (error %lu)\n", library.c_str(), GetLastError());
        return nullptr;
    }
    return reinterpret_cast<EngineCall>(reinterpret_cast<void*>(entry));
}

// The directory the runs start from; each working directory given is entered
// from it. `why` says what went wrong.
class StartDirectory {
public:
    bool read(std::string& why) {
        std::error_code ec;
        path_ = std::filesystem::current_path(ec);
        if (ec) why = ec.message();
        return !ec;
    }
    bool enter(const char* directory, std::string& why) const {
        std::error_code ec;
        std::filesystem::current_path(path_, ec);
        if (!ec) std::filesystem::current_path(std::filesystem::path(directory), ec);
        if (ec) why = ec.message();
        return !ec;
    }

private:
    std::filesystem::path path_;
};
using Reason = std::string;
const char* text(const Reason& why) { return why.c_str(); }

#else

EngineCall load_engine() { return &IVESKO; }

class StartDirectory {
public:
    StartDirectory() = default;
    StartDirectory(const StartDirectory&) = delete;
    StartDirectory& operator=(const StartDirectory&) = delete;
    ~StartDirectory() { std::free(path_); }
    bool read(int& why) {
        path_ = getcwd(nullptr, 0);  // of any length, allocated
        why = errno;
        return path_ != nullptr;
    }
    bool enter(const char* directory, int& why) const {
        const bool entered = chdir(path_) == 0 && chdir(directory) == 0;
        why = errno;
        return entered;
    }

private:
    char* path_ = nullptr;
};
using Reason = int;
const char* text(Reason why) { return std::strerror(why); }

#endif

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            usage(stdout);
            return 0;
        }
        if (argv[i][0] == '-') {
            usage(stderr);
            return EXIT_USAGE;
        }
    }
    EngineCall engine = load_engine();
    if (engine == nullptr) return EXIT_NO_ENGINE;
    if (argc < 2) return engine(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);

    StartDirectory start;
    Reason why{};
    if (!start.read(why)) {
        std::fprintf(stderr, "pile_host: cannot read the current directory: %s\n", text(why));
        return EXIT_NO_DIRECTORY;
    }
    const bool several = argc > 2;
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        if (!start.enter(argv[i], why)) {
            std::fprintf(stderr, "pile_host: cannot enter '%s': %s\n", argv[i], text(why));
            return EXIT_NO_DIRECTORY;
        }
        result = engine(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
        if (several) {
            std::fflush(stdout);
            std::printf("pile_host: %s: result %d\n", argv[i], result);
            std::fflush(stdout);
        }
    }
    return result;
}
