/*
 * Reads and writes files and text lines by the suite's paths, which native_path first turns into
 * native ones. A whole file goes through a Descriptor and read_all; LineReader instead refills one
 * buffer and hands each raw line to as_text. Every write ends in write_file_within, which fills a
 * TemporaryFile, narrows its permissions and only then puts it in place. Lines come out as UTF-8
 * and go back as Windows-1252 through encode_lines.
 */
#include "platform/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/system/disk_operations.h"
#include "platform/system/encoding.h"
#include "platform/system/paths.h"
#include "platform/system/temporary_file.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr std::size_t chunk_size = 1 << 16;
constexpr std::size_t longest_character = 4;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Not blocking, so that a pipe with a file's name can't hang the reader.
Descriptor open_to_read(const std::string& native) {
  return Descriptor(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

// The errno tested here is the one that opening left, so nothing that could change it may run in
// between. A missing file or folder gives nothing; another failure throws.
std::optional<std::string> read_opened(const Descriptor& file, const std::string& native) {
  if (!file && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  if (!file) throw FileError(native, errno);
  return read_all(file, native);
}

// As the readers give a line: without its CR, nor the byte order mark that may start the file, and in UTF-8.
std::string_view as_text(std::string& line, bool first, std::size_t width) {
  if (first && line.starts_with(byte_order_mark)) line.erase(0, byte_order_mark.size());
  if (line.ends_with('\r')) line.pop_back();
  // Only the part within the width is tested: take_raw_line may have cut a character in two beyond
  // it, and that would make valid UTF-8 look like Windows-1252. The result is a view into `line`,
  // which must outlive it.
  if (!is_utf8(left(line, width))) line = decode(line);
  return left(line, width);
}

}  // namespace

std::string read_all(const Descriptor& file, const std::string& native) {
  std::string bytes;
  std::array<char, chunk_size> chunk;
  while (const std::size_t size = writer::disk().read(file, native, chunk)) bytes.append(chunk.data(), size);
  return bytes;
}

std::optional<std::string> read_file(std::string_view path) { return read_native_file(native_path(path)); }

std::optional<std::string> read_native_file(const std::string& native) {
  return read_opened(open_to_read(native), native);
}

std::optional<std::string> read_file_itself(std::string_view path) {
  const std::string native = native_path(path);
  return read_opened(open_itself(native), native);
}

void write_file(std::string_view path, std::string_view bytes, Existing existing) {
  write_file_within(path, bytes, ACCESSPERMS, existing);
}

void write_file_within(std::string_view path, std::string_view bytes, mode_t widest, Existing existing) {
  try {
    TemporaryFile file(native_path(path), bytes);
    // Permissions are narrowed before the file gets its final name, so nobody can open it there
    // with wider ones.
    file.keep_within(widest);
    file.put_in_place(existing);
  } catch (const FileError& error) {
    throw FileError(std::string(path), error.code(), error.what());
  }
}

void write_lines_from(std::string_view source, std::string_view path, const std::vector<std::string>& lines) {
  const Descriptor file = open_itself(native_path(source));
  struct stat status{};
  if (!file || ::fstat(file.number(), &status) != 0) throw FileError(std::string(source), errno);
  write_file_within(path, encode_lines(lines), status.st_mode);
}

void rename_file(std::string_view from, std::string_view to, Existing existing) {
  rename_to_replace(native_path(from), native_path(to), existing);
}

void remove_file(std::string_view path) { remove_to_replace(native_path(path)); }

PassingFile::PassingFile(std::string_view stem, std::string_view extension, std::string bytes)
    : path_(unused_name(stem, extension)), bytes_(std::move(bytes)) {
  // Existing::keep, not the default, because another program may take the name between
  // unused_name's look and this write.
  write_file(path_, bytes_, Existing::keep);
}

PassingFile::~PassingFile() {
  try {
    // A file that is gone reads as nothing, which equals no bytes, and a changed one differs:
    // neither is removed.
    if (read_file(path_) == bytes_) remove_file(path_);
  } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): a copy that can't be removed just stays
  }
}

std::optional<LineReader> LineReader::open(std::string_view path, std::size_t width) {
  std::string native = native_path(path);
  Descriptor file = open_to_read(native);
  if (!file && errno != ENOENT && errno != ENOTDIR) throw FileError(std::string(path), errno);
  struct stat status{};
  if (!file || ::fstat(file.number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  if (is_unfinished(status))
    throw FileError(std::string(path), EIO, "Quedó a medio escribir en una ejecución que no terminó");
  LineReader reader(std::move(file), std::move(native), status.st_size, width);
  reader.take_unicode_whole();
  // Moving the reader leaves the buffer's storage where it is, so `unread_`, which points into it,
  // stays valid.
  return reader;
}

// A text saved as "Unicode" is UTF-16, whose line ends no byte shows: it is read whole, and kept as UTF-8.
void LineReader::take_unicode_whole() {
  unread_ = {buffer_.data(), writer::disk().read(file_, native_, buffer_)};
  std::string bytes(unread_.data(), unread_.size());
  const Encoding encoding = encoding_of(bytes);
  // A mark of two bytes is that of UTF-16. The three bytes of UTF-8's are left for as_text to
  // strip.
  if (encoding.mark.size() != 2) return;
  while (const std::size_t size = writer::disk().read(file_, native_, buffer_)) bytes.append(buffer_.data(), size);
  const std::string text = encoding.decode(std::string_view(bytes).substr(2));
  buffer_.assign(text.begin(), text.end());
  // Set after the assign, which may move the buffer's storage. From here on size() gives the
  // length in UTF-8, not the size on disk.
  unread_ = buffer_;
  size_ = std::ssize(buffer_);
  whole_ = true;
}

LineReader::LineReader(Descriptor file, std::string native, std::int64_t size, std::size_t width)
    : file_(std::move(file)), native_(std::move(native)), size_(size), width_(width), buffer_(chunk_size) {}

std::optional<std::string_view> LineReader::next() {
  if (!take_raw_line()) return std::nullopt;
  return as_text(line_, std::exchange(at_start_, false), width_);
}

// Keeps only as many bytes as the width can need, with room for a split character beyond it.
bool LineReader::take_raw_line() {
  const std::size_t most = (width_ + 2) * longest_character;
  line_.clear();
  for (bool started = false;; started = true) {
    if (unread_.empty() && !whole_) unread_ = {buffer_.data(), writer::disk().read(file_, native_, buffer_)};
    // A last line without LF still counts, but one that never began doesn't: "a\nb" gives two
    // lines, "a\n" gives one.
    if (unread_.empty()) return started;
    const std::string_view chunk(unread_.data(), unread_.size());
    const std::size_t end = std::min(chunk.find('\n'), chunk.size());
    // Bytes past the limit are dropped but still consumed up to the LF, so the next call starts at
    // the next line.
    line_ += chunk.substr(0, std::min(end, most - line_.size()));
    unread_ = unread_.subspan(std::min(end + 1, chunk.size()));
    if (end < chunk.size()) return true;
  }
}

std::optional<std::vector<std::string>> read_lines(std::string_view path, std::size_t width) {
  auto reader = LineReader::open(path, width);
  if (!reader) return std::nullopt;
  std::vector<std::string> lines;
  while (const auto line = reader->next()) lines.emplace_back(*line);
  return lines;
}

std::vector<std::string> lines_of(std::string_view bytes, std::size_t width) {
  std::vector<std::string> lines;
  for (bool first = true; !bytes.empty(); first = false) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string line(bytes.substr(0, end));
    lines.emplace_back(as_text(line, first, width));
    // Without a final LF, `end` is already the size, and the min keeps the step within the bytes.
    // "a\r\nb" drops 3 bytes, then 1, and gives "a" and "b".
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return lines;
}

std::string encode_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append(crlf);
  return to_windows_1252(text);
}

void write_lines(std::string_view path, const std::vector<std::string>& lines) {
  write_file(path, encode_lines(lines));
}

}  // namespace quor
