// Reading the program's text files, which may come from Windows.
//
// A file is read whole: a UTF-8 byte-order mark is stripped, a Ctrl-Z ends
// the text, lines are split at LF with one trailing CR dropped, and each
// line is decoded as UTF-8 when it is valid UTF-8, else as Windows-1252 (a
// stray byte in a comment leaves the other lines as they are). A final line
// terminator does not make an empty last line.
#pragma once

#include <stdexcept>
#include <string_view>
#include <string>
#include <vector>

// A file that cannot be opened or read: the platform's error number and
// description, and the file's name.
struct FileError : std::runtime_error {
    FileError(int number, std::string description, std::string path);
    int number;
    std::string description;
    std::string path;
};

// The description of a platform error number (errno) in Swedish: a table of
// the errors a user meets (a missing file, no access, a full disk, a name
// too long, ...), and "Okänt systemfel (nummer N)" for the rest.
std::string DescribeError(int number);

// The path itself when it exists; otherwise the one directory entry whose
// name equals the last component without regard to case (files copied from
// Windows); otherwise the path unchanged.
std::string ResolveInputPath(const std::string& path);

// The lines of a file, decoded to UTF-8. Throws FileError.
std::vector<std::string> ReadTextLines(const std::string& path);

// The lines of a text already in memory, with the same rules.
std::vector<std::string> SplitTextLines(std::string bytes);

// Lower-case folding of a key, including Å, Ä, Ö (UTF-8).
std::string FoldLower(std::string_view text);

// The number of characters of UTF-8 text (what a terminal shows: å is one).
std::size_t Utf8Length(std::string_view text);

// Text with blanks (spaces only, not tabs) removed at both ends: as a
// view into text, or as a string of its own.
std::string_view BlanksTrimmed(std::string_view text);
std::string TrimBlanks(std::string_view text);

// A directory prefix with "/" as its separator and one at its end, to which
// file names are appended as they stand; an empty prefix, the working
// directory, stays empty. Written with "\\" in settings files from Windows.
std::string DirectoryPrefix(std::string directory);

// The fields of a line split at every separator (one field for a line
// without one); views into line.
std::vector<std::string_view> SplitFields(std::string_view line, char separator);
