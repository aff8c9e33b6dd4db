#pragma once
// Text files of records. A record written ends with CR LF; a record read ends
// at LF, one CR right before the LF is dropped, and a last line without a
// terminator still counts as a record.
#include <cstdio>
#include <string>
#include <string_view>

namespace pile {

enum class FileMode { Read, Write };

struct TextFile {
    std::FILE* fp = nullptr;
    std::string name;      // the name it was opened under, trailing blanks removed
    bool owned = false;    // false for the console streams, which are never closed
    long lines_read = 0;   // records read since it was opened, for the messages of a read failure
    bool created = false;  // opened for reading, it did not exist and was created empty
    bool is_open() const { return fp != nullptr; }
};

enum class LineStatus { Ok, EndOfFile, Error };

// Opens the file named by the text up to its last non-blank character,
// relative to the working directory. A file that does not exist is created
// empty. For writing, the records written become the file's whole contents.
// A file that cannot be opened or created is a read failure of the run.
void open_text_file(TextFile& file, std::string_view name, FileMode mode);
// Closes the file and keeps it; harmless on a file that is not open.
void close_text_file(TextFile& file);
// Flushes and closes a file the run wrote. A failure of either (a full disk)
// is a failure of the run: the message names the file and the run ends with
// result 3. The file is closed in any case.
void finish_text_file(TextFile& file);

// One record, without its terminator.
LineStatus read_line(TextFile& file, std::string& line);
// Writes the text and CR LF (on the Windows console, a line feed that the C
// runtime's text mode writes as CR LF). A write that fails on a file the run
// opened ends the run with result 3; the console's failures are not checked.
void write_line(TextFile& file, std::string_view text);

// The console is written and read like a file: standard output and standard
// input. Tests may point them elsewhere.
TextFile& console_output();
TextFile& console_input();
void set_console_streams(std::FILE* input, std::FILE* output);

}  // namespace pile
