// DoctoText.exe DOCUMENT: leaves the text of a Word or RTF document beside it, under the extension ".txt".
// When it fails, an earlier text stays.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/temporary_file.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr std::chrono::minutes time_limit{1};
constexpr std::string_view word_signature = "\xD0\xCF\x11\xE0";

// A small archive may unpack to gigabytes. No document's text comes near these, and docx2txt holds what it reads whole,
// several times over.
constexpr std::size_t megabyte = 1 << 20;
constexpr std::size_t largest_text = 16 * megabyte;
constexpr std::size_t largest_part = 64 * megabyte;

std::runtime_error refused(std::string_view document, std::string_view grows, std::size_t most) {
  return std::runtime_error(concat(document, " no se convierte: ", grows, " pasa de ", most / megabyte, " MB"));
}

// docx2txt takes a paragraph for one only where its tag has attributes, so that bare ones would run together: it reads
// the document unpacked instead, with a blank in each paragraph tag. Only the parts that it reads are unpacked, and
// through unzip's standard output, so that no name or link in the archive reaches the disk.
std::string unpacked_docx(const PrivateFolder& folder, std::string_view document, std::string_view bytes) {
  const std::string archive = folder.path() + "/document.docx";  // unzip would take brackets in a name as a mask
  TemporaryFile(archive, bytes, Durability::cached).put_in_place();
  const std::string unpacked = "docx";
  std::filesystem::create_directories(concat(folder.path(), '/', unpacked, "/word/_rels"));
  for (const std::string_view part : {"word/document.xml", "word/_rels/document.xml.rels", "word/numbering.xml"}) {
    Output xml = run_for_output({.arguments = {"unzip", "-p", archive, std::string(part)}}, time_limit, largest_part);
    if (xml.too_long) throw refused(document, "al descomprimirlo", largest_part);
    if (part == "word/document.xml") {
      xml.bytes = replace_all(xml.bytes, "<w:p>", "<w:p >");
      xml.bytes = replace_all(xml.bytes, "<w:p/>", "<w:p  />");
    }
    TemporaryFile(concat(folder.path(), '/', unpacked, '/', part), xml.bytes, Durability::cached).put_in_place();
  }
  return unpacked;
}

// By how the file begins, since catdoc copies out whatever it doesn't know. Both write UTF-8.
// A document that is a link is not converted: its text would land in the folder, readable by whoever may read there.
Program reader_for(std::string_view document, const PrivateFolder& folder) {
  const std::optional<std::string> bytes = read_file_itself(document);
  if (!bytes) throw FileError(std::string(document), ENOENT);
  Program reader{.folder = folder.path()};
  if (bytes->starts_with("PK")) {
    reader.arguments = {"docx2txt", unpacked_docx(folder, document, *bytes), "-"};
  } else if (bytes->starts_with("{\\rtf") || bytes->starts_with(word_signature)) {
    reader.arguments = {"catdoc", "-w", "-d", "utf-8"};
    reader.input = folder.path() + "/document";
    TemporaryFile(reader.input, *bytes, Durability::cached).put_in_place();
  } else {
    throw std::runtime_error(concat(document, " no es un documento de Word ni RTF"));
  }
  return reader;
}

// The readers see neither the document's name nor its folder: docx2txt would pass a name through a shell, and would
// execute a docx2txt.config that it found in the current folder.
void convert(std::string_view document) {
  const PrivateFolder folder("DoctoText");
  const Program reader = reader_for(document, folder);
  const Output text = run_for_output(reader, time_limit, largest_text);
  if (text.too_long) throw refused(document, "su texto", largest_text);
  if (text.status != 0) throw std::runtime_error(concat(reader.arguments.front(), " no pudo leer ", document));
  const std::vector<std::string> lines = lines_of(text.bytes, LineReader::any_width);
  if (std::ranges::all_of(lines, blank)) throw std::runtime_error(concat(document, " no tiene texto"));
  write_lines_from(document, concat(without_extension(document), ".txt"), lines);
}

}  // namespace
}  // namespace quor

int main(int count, char** arguments) {
  if (count != 2) {
    std::cerr << "uso: DoctoText.exe DOCUMENTO\n";
    return 2;
  }
  try {
    quor::convert(arguments[1]);
    return 0;
  } catch (const quor::FileError& error) {
    std::cerr << "DoctoText.exe: " << error.describe() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "DoctoText.exe: " << error.what() << '\n';
  }
  return 1;
}
