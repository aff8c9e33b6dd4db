// Text files of records over plain C streams, opened through descriptors so
// that the mode is binary (each record carries its own CR LF) and the file is
// not inherited by processes the host starts. Every failure to open, read or
// write is a failure of the run, reported here with the file's name.
#include "common/text_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include "common/fixed_text.hpp"
#include "common/run_abort.hpp"

namespace pile {

namespace {

TextFile g_console_output{stdout, "console", false};
TextFile g_console_input{stdin, "console", false};

// The run's files are opened in binary mode on every platform: the records
// carry their own CR LF, and a read drops the CR itself. The descriptor is not
// inherited by processes the host may start.
int open_descriptor(const std::string& name, FileMode mode, bool only_new) {
#if defined(_WIN32)
    int flags = mode == FileMode::Read ? (_O_RDONLY | _O_CREAT) : (_O_WRONLY | _O_CREAT | _O_TRUNC);
    if (only_new) flags |= _O_EXCL;
    return ::_open(name.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
    int flags = mode == FileMode::Read ? (O_RDONLY | O_CREAT) : (O_WRONLY | O_CREAT | O_TRUNC);
    if (only_new) flags |= O_EXCL;
    return ::open(name.c_str(), flags | O_CLOEXEC, 0666);
#endif
}

// True when the name leads to no file: nothing of that name, or a symbolic
// link to nothing.
bool leads_nowhere(const std::string& name) {
    std::error_code ec;
    return std::filesystem::status(name, ec).type() == std::filesystem::file_type::not_found;
}

// A file to read is created empty when it does not exist, and the run must
// know whether it made it, so that the message of the end of file it meets
// can say so. The first try creates it only then. A symbolic link to nothing
// fails that try as well; the open after it creates the file at the link's
// target, and so it too made the file.
int open_or_create(const std::string& name, FileMode mode, bool& created) {
    created = false;
    if (mode == FileMode::Write) return open_descriptor(name, mode, false);
    int fd = open_descriptor(name, mode, true);
    if (fd >= 0) {
        created = true;
        return fd;
    }
    if (errno != EEXIST) return fd;
    const bool made_here = leads_nowhere(name);
    fd = open_descriptor(name, mode, false);
    if (fd >= 0) created = made_here;
    return fd;
}

std::FILE* stream_on(int fd, FileMode mode) {
    const char* how = mode == FileMode::Read ? "rb" : "wb";
#if defined(_WIN32)
    return ::_fdopen(fd, how);
#else
    return ::fdopen(fd, how);
#endif
}

void close_descriptor(int fd) {
#if defined(_WIN32)
    ::_close(fd);
#else
    ::close(fd);
#endif
}

}  // namespace

void open_text_file(TextFile& file, std::string_view name, FileMode mode) {
    close_text_file(file);
    std::string trimmed(trim_trailing_blanks(name));
    file.name = trimmed;
    if (trimmed.empty()) open_failure(ENOENT, trimmed);
    bool created = false;
    int fd = open_or_create(trimmed, mode, created);
    if (fd < 0) open_failure(errno, trimmed);
    std::FILE* fp = stream_on(fd, mode);
    if (fp == nullptr) {
        int err = errno;
        close_descriptor(fd);
        open_failure(err, trimmed);
    }
    file.fp = fp;
    file.owned = true;
    file.lines_read = 0;
    file.created = created;
}

void close_text_file(TextFile& file) {
    if (file.fp == nullptr) return;
    if (file.owned) {
        std::fclose(file.fp);
        file.fp = nullptr;
    } else {
        std::fflush(file.fp);
    }
}

void finish_text_file(TextFile& file) {
    if (file.fp == nullptr) return;
    if (!file.owned) {
        std::fflush(file.fp);
        return;
    }
    errno = 0;
    bool ok = std::fflush(file.fp) == 0;
    int error = errno;
    if (std::fclose(file.fp) != 0 && ok) {
        ok = false;
        error = errno;
    }
    file.fp = nullptr;
    if (!ok) write_failure(error != 0 ? error : EIO, file.name);
}

LineStatus read_line(TextFile& file, std::string& line) {
    line.clear();
    if (file.fp == nullptr) return LineStatus::Error;
    bool any = false;
    for (;;) {
        int c = std::getc(file.fp);
        if (c == EOF) {
            if (std::ferror(file.fp)) return LineStatus::Error;
            if (!any) return LineStatus::EndOfFile;
            ++file.lines_read;
            return LineStatus::Ok;
        }
        any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++file.lines_read;
            return LineStatus::Ok;
        }
        line.push_back(static_cast<char>(c));
    }
}

void write_line(TextFile& file, std::string_view text) {
    if (file.fp == nullptr) return;
#if defined(_WIN32)
    // The console streams are in the C runtime's text mode, which turns a line
    // feed into CR LF itself.
    const char* end = file.owned ? "\r\n" : "\n";
#else
    const char* end = "\r\n";
#endif
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file.fp) == text.size() && std::fputs(end, file.fp) >= 0;
    if (!file.owned) {
        std::fflush(file.fp);
        return;
    }
    if (!written) write_failure(errno != 0 ? errno : EIO, file.name);
}

TextFile& console_output() { return g_console_output; }
TextFile& console_input() { return g_console_input; }

void set_console_streams(std::FILE* input, std::FILE* output) {
    g_console_input.fp = input;
    g_console_output.fp = output;
}

}  // namespace pile
