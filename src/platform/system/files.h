// Files by their Windows spelling. What fails throws FileError and leaves what was there before.
#pragma once

#include <sys/types.h>

#include <optional>
#include <span>
#include <vector>

#include "platform/system/disk.h"

namespace quor {

// Nothing when there is no such file.
std::optional<std::string> read_file(std::string_view path);
// The same for a path that native_path gave.
std::optional<std::string> read_native_file(const std::string& native);
// What is left to read of a file that is open.
std::string read_all(const Descriptor& file, const std::string& native);
// The same, but a link is refused, and what is not a file: what it leads to may be no business of whoever asks.
std::optional<std::string> read_file_itself(std::string_view path);
// At no moment is the file missing or half written, even after a power cut. One that is replaced keeps its permissions.
void write_file(std::string_view path, std::string_view bytes, Existing existing = Existing::replace);
// The same, with no permission beyond `widest`.
void write_file_within(std::string_view path, std::string_view bytes, mode_t widest,
                       Existing existing = Existing::replace);
// Neither renames nor removes a file that its replacement would keep: a link, or one of another name or owner.
void rename_file(std::string_view from, std::string_view to, Existing existing = Existing::keep);
void remove_file(std::string_view path);

// Made for another program to show, under a name that no file has. It goes with this object, unless the user has
// saved changes in it.
class PassingFile {
 public:
  PassingFile(std::string_view stem, std::string_view extension, std::string bytes);
  PassingFile(const PassingFile&) = delete;
  PassingFile& operator=(const PassingFile&) = delete;
  ~PassingFile();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string bytes_;
};

// Reads Windows-1252 or UTF-8, with lines that end in CR LF or LF, in constant memory; UTF-16 with its mark, whole.
class LineReader {
 public:
  static constexpr std::size_t widest_line = 60'000;
  static constexpr std::size_t any_width = std::size_t{1} << 40;

  // Nothing when there is no such file; one that can't be read throws FileError. A line longer than `width` is cut
  // there.
  static std::optional<LineReader> open(std::string_view path, std::size_t width = widest_line);

  // Valid until the next call.
  std::optional<std::string_view> next();

  std::int64_t size() const { return size_; }

 private:
  LineReader(Descriptor file, std::string native, std::int64_t size, std::size_t width);
  void take_unicode_whole();
  bool take_raw_line();

  Descriptor file_;
  std::string native_;
  std::int64_t size_;
  std::size_t width_;
  std::vector<char> buffer_;
  std::span<const char> unread_;
  std::string line_;
  bool at_start_ = true;
  bool whole_ = false;  // the buffer holds the rest of the file
};

// Nothing when there is no such file.
std::optional<std::vector<std::string>> read_lines(std::string_view path, std::size_t width = LineReader::widest_line);
// Those that read_lines gives for a file that holds these bytes.
std::vector<std::string> lines_of(std::string_view bytes, std::size_t width = LineReader::widest_line);

// A text file's bytes: Windows-1252, each line followed by CR LF.
std::string encode_lines(const std::vector<std::string>& lines);
void write_lines(std::string_view path, const std::vector<std::string>& lines);
// A text made from another file, which lets nobody read it who may not read its source.
void write_lines_from(std::string_view source, std::string_view path, const std::vector<std::string>& lines);

}  // namespace quor
