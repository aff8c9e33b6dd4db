#include "common/text_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "common/fixed_text.hpp"
#include "common/run_abort.hpp"

namespace pile {

namespace {

TextFile g_console_output{stdout, "console", false};
TextFile g_console_input{stdin, "console", false};

}  // namespace

void open_text_file(TextFile& file, std::string_view name, FileMode mode) {
    close_text_file(file);
    std::string trimmed(trim_trailing_blanks(name));
    file.name = trimmed;
    if (trimmed.empty()) open_failure(ENOENT, trimmed);
    int flags = mode == FileMode::Read ? (O_RDONLY | O_CREAT) : (O_WRONLY | O_CREAT | O_TRUNC);
    int fd = ::open(trimmed.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) open_failure(errno, trimmed);
    std::FILE* fp = ::fdopen(fd, mode == FileMode::Read ? "rb" : "wb");
    if (fp == nullptr) {
        int err = errno;
        ::close(fd);
        open_failure(err, trimmed);
    }
    file.fp = fp;
    file.owned = true;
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

LineStatus read_line(TextFile& file, std::string& line) {
    line.clear();
    if (file.fp == nullptr) return LineStatus::Error;
    bool any = false;
    for (;;) {
        int c = std::getc(file.fp);
        if (c == EOF) {
            if (std::ferror(file.fp)) return LineStatus::Error;
            return any ? LineStatus::Ok : LineStatus::EndOfFile;
        }
        any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return LineStatus::Ok;
        }
        line.push_back(static_cast<char>(c));
    }
}

void write_line(TextFile& file, std::string_view text) {
    if (file.fp == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file.fp);
    std::fwrite("\r\n", 1, 2, file.fp);
    if (!file.owned) std::fflush(file.fp);
}

TextFile& console_output() { return g_console_output; }
TextFile& console_input() { return g_console_input; }

void set_console_streams(std::FILE* input, std::FILE* output) {
    g_console_input.fp = input;
    g_console_output.fp = output;
}

}  // namespace pile
