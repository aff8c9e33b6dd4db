// Command-line stand-in for the host application: runs one analysis in a
// working directory by calling IVESKO with the agreed values, and exits with
// the result code.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "run/ivesko.h"

namespace {

constexpr int EXIT_USAGE = 64;
constexpr int EXIT_NO_DIRECTORY = 66;

void usage(std::FILE* to) {
    std::fputs("usage: pile_host [WORKING_DIRECTORY]\n"
               "  Runs one analysis in WORKING_DIRECTORY (default: the current directory),\n"
               "  which holds names.dat and the files it names. Exits with the engine's\n"
               "  result code: 0 complete, 1 stopped by an input check, 2 rejected call,\n"
               "  3 read failure; 64 for bad arguments, 66 for a directory that cannot be entered.\n",
               to);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        usage(stderr);
        return EXIT_USAGE;
    }
    if (argc == 2) {
        if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
            usage(stdout);
            return 0;
        }
        if (argv[1][0] == '-') {
            usage(stderr);
            return EXIT_USAGE;
        }
        if (chdir(argv[1]) != 0) {
            std::fprintf(stderr, "pile_host: cannot enter '%s': %s\n", argv[1], std::strerror(errno));
            return EXIT_NO_DIRECTORY;
        }
    }
    return IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
}
