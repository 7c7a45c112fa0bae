/*
 * Checks the text, picture, encoding, path, file, INI and program-running helpers through what
 * they return and what they leave on disk. The first tests call plain functions on tables of
 * cases, where each row holds an input and the exact result expected. Those declared with Files
 * work on real files: they lay them out under relative names, call the helper with another
 * spelling, often in Windows style, and read the disk back. Where a helper must refuse, the test
 * also looks for side effects, such as changed contents, a leftover .tmp file or the file "ran"
 * that a planted program would create.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/database/sqlite_driver.h"
#include "platform/system/encoding.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "platform/system/picture.h"
#include "platform/system/programs.h"
#include "platform/system/temporary_file.h"
#include "platform/system/trust.h"
#include "support/workspace.h"

namespace quor {
namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::Field;

// Lengths count characters, not bytes: "añoño" takes seven bytes in UTF-8, and Text<3> keeps
// "año", which is four of them. A cut by bytes could split an ñ.
TEST(Text, CountsAndCutsWholeCharacters) {
  EXPECT_EQ(Text<3>("añoño").str(), "año");
  EXPECT_EQ(Text<2>("añoño").str(), "añ");
  // The sv suffix carries the zero byte into the constructor. A plain literal would end there by
  // itself and prove nothing about the cut.
  EXPECT_EQ(Text<9>("ab\0cd"sv).str(), "ab");
  // The start counts from zero: past "a" and "ñ", two characters give "oñ".
  EXPECT_EQ(mid("añoño", 2, 2), "oñ");
  EXPECT_EQ(padded("ñ", 3), "ñ  ");
  // In UTF-8 ÷ and × lie 32 apart, just as é and É do, so a mapping by that distance alone would
  // turn ÷ into ×.
  EXPECT_EQ(upper("año ÷ [é]ß"), "AÑO ÷ [É]ß");
  EXPECT_TRUE(same_name("Nómina  ", "NÓMINA"));
  EXPECT_TRUE(same_name(" a ", "A"));
  EXPECT_FALSE(same_name("a b", "ab"));
}

// Lines are mapped eight bytes at a time, and the rest one by one: each byte at each place of both.
TEST(Text, MapsTheCaseOfEveryByteWherever) {
  // Longer than any line assigned to it below, so a tail that assign_upper failed to drop would
  // show.
  std::string buffer = "what a longer text left in the buffer";
  for (int byte = 1; byte < 256; ++byte) {
    // This byte starts two-byte letters such as Ñ, so its case hangs on the byte that follows and
    // cannot be judged alone.
    if (byte == 0xC3) continue;
    const char alone = static_cast<char>(byte);
    const bool small = alone >= 'a' && alone <= 'z';
    const bool capital = alone >= 'A' && alone <= 'Z';
    // Nineteen bytes make two blocks of eight and three left over: places 0 to 15 fall in the
    // blocks, 16 to 18 in the rest.
    for (std::size_t at = 0; at < 19; ++at) {
      std::string line(19, '-');
      line[at] = alone;
      std::string up = line;
      std::string down = line;
      up[at] = small ? static_cast<char>(byte - 32) : alone;
      down[at] = capital ? static_cast<char>(byte + 32) : alone;
      ASSERT_EQ(upper(line), up) << byte << " at " << at;
      ASSERT_EQ(lower(line), down) << byte << " at " << at;
      // Cutting just after the byte under test tries each length from 1 to 19 with that byte last,
      // where a block and the rest meet differently.
      assign_upper(buffer, line.substr(0, at + 1));
      ASSERT_EQ(buffer, up.substr(0, at + 1)) << byte << " at " << at;
    }
  }
  EXPECT_EQ(lower("ÁÉÍÓÚ ÑÜ × abcdefgh"), "áéíóú ñü × abcdefgh");
}

// Decimals are filled up to the picture's count but never cut away: with @n8.2, 7 shows as "7.00"
// while 0.0049 keeps its four decimals instead of showing as zero. Day 4 is 1 January 1801, and
// the 99 at the end of the time does not round its 59 seconds up.
TEST(Picture, ShowsEveryDigit) {
  struct Case {
    Picture picture;
    Value value;
    const char* shown;
  };
  const Case cases[] = {{"@s3", "añoño", "año"},
                        {"@n3", 12345, "12345"},
                        {"@n03", 7, "007"},
                        {"@n-5", -12, "-12"},
                        {"@n10", 1.5e9, "1500000000"},
                        {"@n8.2", 2.5, "2.50"},
                        {"@n8.2", 7, "7.00"},
                        {"@n8.2", 0.0049, "0.0049"},
                        {"@d6", 4, "01.01.1801"},
                        {"@t4", standard_time(9, 5, 59, 99), "09.05.59"},
                        {"@d6", standard_day(2024, 2, 29), "29.02.2024"}};
  for (const Case& c : cases) EXPECT_EQ(c.picture.format(c.value), c.shown);
}

// An empty optional means refused, which differs from the 0 that an empty entry gives. The comma
// is the decimal mark, so "1,250" has a decimal too many for @n9.2. "0.0049" is still read, since
// that is how the same kind of picture shows that number. A minus needs a picture that has one.
TEST(Picture, ReadsAllOfANumberOrNothing) {
  struct Case {
    Picture picture;
    const char* typed;
    std::optional<double> number;
  };
  const Case cases[] = {{"@n3", " 12 ", 12},    {"@n3", "", 0},           {"@n3", "1234", {}},
                        {"@n5", "1o00", {}},    {"@n5", "-1", {}},        {"@n-5", "-12", -12},
                        {"@n-5", "1-2", {}},    {"@n-5", "-", {}},        {"@n5", "12,50", {}},
                        {"@n5", "1.250", {}},   {"@n9.2", "12,50", 12.5}, {"@n9.2", "0.0049", 0.0049},
                        {"@n9.2", "1,250", {}}, {"@n9.2", "1.250,5", {}}, {"@n9.2", "1e3", {}}};
  for (const Case& c : cases) EXPECT_EQ(c.picture.number_in(c.typed), c.number) << c.typed;
}

// The run of all bytes is not valid UTF-8, as 0x80 cannot follow 0x7F there, so it has to be read
// as Windows-1252. Bytes to which that code page gives no character must come back as well.
TEST(Encoding, EveryWindowsByteSurvivesTheRoundTrip) {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(to_windows_1252(decode(bytes)), bytes);
  // The arrow has no place in Windows-1252 and becomes a question mark, while € and ñ take one
  // byte each.
  EXPECT_EQ(to_windows_1252("€ñ→"), "\x80\xF1?");
}

// A question mark stands for one character, even the two bytes of ñ. As on Windows, "*.*" also
// takes a name without a point, and a star may stand for nothing.
TEST(Masks, MatchAsOnWindows) {
  EXPECT_TRUE(matches_mask("Año.CLW", "a?o.clw"));
  EXPECT_TRUE(matches_mask("LEEME", "*.*"));
  EXPECT_TRUE(matches_mask("a.b.clw", "*.clw*"));
  EXPECT_FALSE(matches_mask("a.clwx", "*.clw"));
  for (const char* name : {"..", "a/b", "..\\x", "", "a\nb"}) EXPECT_FALSE(is_plain_name(name)) << name;
}

// A device name is refused in either case and also before an extension, but only as the whole
// stem: CONSU and COM10 pass. Where several rules are broken one is told: ".." is refused for its
// start, not its end, and "a|b<" for its first bad character.
TEST(Paths, ACodeMakesOnlyNamesThatWindowsTakes) {
  struct Case {
    const char* code;
    const char* refusal;  // empty where the name is taken
  };
  const Case cases[] = {{"PRIMA", ""},
                        {"Año.b", ""},
                        {"€", ""},
                        {"CONSU", ""},
                        {"COM10", ""},
                        {"a\"b", "lleva el carácter \"\"\""},
                        {"a*b", "lleva el carácter \"*\""},
                        {"C:X", "lleva el carácter \":\""},
                        {"a|b<", "lleva el carácter \"|\""},
                        {"a\tb", "lleva un carácter de control (9)"},
                        {" AB", "empieza con un blanco"},
                        {"AB.", "termina con un punto"},
                        {"..", "empieza con un punto"},
                        {"", "está en blanco"},
                        {"NUL", "NUL es el nombre de un dispositivo"},
                        {"lpt9.txt", "LPT9 es el nombre de un dispositivo"},
                        {"COM0", "COM0 es el nombre de un dispositivo"},
                        {"lpt0.Inc", "LPT0 es el nombre de un dispositivo"},
                        {"com¹", "COM¹ es el nombre de un dispositivo"},
                        {"LPT³.Clw", "LPT³ es el nombre de un dispositivo"},
                        {"日本", "lleva el carácter U+65E5, que el sistema no escribe en un nombre"}};
  for (const auto& [code, refusal] : cases) {
    EXPECT_EQ(refusal_as_file_name(code).value_or(""), refusal) << code;
  }
}

using Files = Workspace;

// Each change comes after a lookup in the same folder, so an answer from a remembered listing
// would be out of date. Parts that exist take the spelling on disk, and a last part that does not
// exist keeps the one asked for.
TEST_F(Files, PathsFollowTheDiskAsItChanges) {
  put_file("Dll/Año.clw", "");
  EXPECT_EQ(native_path(".\\DLL\\AÑO.CLW"), "./Dll/Año.clw");
  EXPECT_EQ(native_path("dll.\\Nuevo.Prj"), "Dll/Nuevo.Prj");
  put_file("Dll/NUEVO.PRJ", "");
  EXPECT_EQ(native_path("dll\\Nuevo.Prj"), "Dll/NUEVO.PRJ");
  remove_file("dll\\nuevo.prj");
  EXPECT_EQ(native_path("dll\\Nuevo.Prj"), "Dll/Nuevo.Prj");
  std::filesystem::remove_all("Dll");  // and a new folder may get the same file number
  put_file("dll/AÑO.clw", "");
  EXPECT_EQ(native_path(".\\DLL\\año.CLW"), "./dll/AÑO.clw");
  for (int number = 1; number <= 300; ++number) put_file(concat("dll/Muchos-", number, ".txt"), "");
  EXPECT_EQ(native_path("DLL\\MUCHOS-300.TXT"), "dll/Muchos-300.txt");  // more notices than one read takes

  // Both names match the mask, but a folder is listed and a pipe is not.
  put_file("dll/b.CLW/inner", "");
  ASSERT_EQ(::mkfifo("dll/tubo.clw", 0600), 0);
  EXPECT_THAT(list_folder("DLL\\*.clw"),
              ElementsAre(Field(&FolderEntry::name, "AÑO.clw"), Field(&FolderEntry::is_folder, true)));
}

// Before a backslash one final point is dropped if a folder of that name exists, even when the
// exact spelling exists too. The choice is made for the folder alone: "WORK.\b" gives work/b,
// although only "work." holds a b. "S.A." keeps its point as there is no "S.A", and a path with
// slashes stays as written.
TEST_F(Files, AFolderFollowedByAPointIsThatFolder) {
  for (const char* file : {"work/a", "work./a", "work./b", "S.A./a"}) put_file(file, "");
  const std::pair<const char*, const char*> cases[] = {
      {"work.\\a", "work/a"}, {"WORK.\\b", "work/b"}, {"work..\\a", "work./a"},
      {"work./a", "work./a"}, {"S.A.\\a", "S.A./a"},  {"work\\..\\.\\work.\\a", "work/.././work/a"},
  };
  for (const auto& [spelled, native] : cases) EXPECT_EQ(native_path(spelled), native) << spelled;
}

// The encoding is judged line by line, as the first line is UTF-8 and the second Windows-1252. The
// width of 4 counts characters, and what goes beyond it is dropped rather than carried into
// another line.
TEST_F(Files, ReadsEitherEncodingAndCutsLongLines) {
  put_file("a.txt",
           "\xEF\xBB\xBF"
           "año\r\n"
           "a\xF1o\n\n" +
               std::string(200'000, 'x') + "\nññññññññññññññññ\nfin");
  EXPECT_THAT(*read_lines("A.TXT", 4), ElementsAre("año", "año", "", "xxxx", "ññññ", "fin"));
  EXPECT_EQ(lines_of(*read_file("a.txt"), 4), *read_lines("a.txt", 4));
  ::mkfifo("pipe", 0600);
  // Opening a pipe that nobody writes to would normally wait for ever, so it has to be refused
  // like a folder or a missing file.
  for (const char* name : {"missing", ".", "pipe"}) EXPECT_FALSE(read_lines(name)) << name;
}

// On a disk that tells case apart, a plain rename would succeed and leave "b" beside "B", two
// files that Windows takes for one.
TEST_F(Files, ARenameKeepsAnotherFile) {
  put_file("a", "1");
  put_file("B", "2");
  EXPECT_THROW(rename_file("a", "b"), FileError);
  EXPECT_EQ(text_of("a") + text_of("B"), "12");
}

// By the mode that the user sees, also for the superuser.
// Its name tells the machine and the process, which has ended.
TEST_F(Files, AWriterRemovesWhatAProcessThatDiedLeftHalfWritten) {
  utsname system{};
  ::uname(&system);
  // The child leaves by _exit, which skips the exit handlers copied from the test program. Waiting
  // for it matters too, since an ended process that nobody has waited for still holds its number
  // and would seem alive.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string left = concat("dll/~quor-", system.nodename, '~', dead, "-1.tmp");
  put_file(left, "a medias");
  write_file("dll\\nuevo.txt", "entero");
  EXPECT_FALSE(std::filesystem::exists(left));
}

// The second name is a hard link to the database, so the refusal has to go by the file itself and
// not by its name. The connection stays open throughout, as it is what holds the database and its
// -wal file.
TEST_F(Files, WhatNobodyMayWriteOrTheDatabaseHoldsIsNotReplaced) {
  const auto connection = connect_sqlite("libro.db");
  ::link("libro.db", "otro.db");
  const struct {
    const char* file;
    mode_t mode;
    std::function<void()> write;
  } cases[] = {
      {"a.ini", 0444, [] { IniFile("a.ini").put("s", "k", "v"); }},
      {"a.txt", 0444, [] { write_lines("a.txt", {"nueva"}); }},
      {"libro.db", 0644, [] { write_file("libro.db", "nueva"); }},
      {"otro.db", 0644, [] { write_file("OTRO.DB", "nueva"); }},
      {"libro.db-wal", 0644, [] { write_file("libro.db-wal", "nueva"); }},
  };
  for (const auto& [file, mode, write] : cases) {
    for (const char* name : {"a.ini", "a.txt"}) put_file(name, "antes");
    const std::string before = read_file(file).value();
    ::chmod(file, mode);
    EXPECT_THROW(write(), FileError) << file;
    EXPECT_EQ(read_file(file), before) << file;
    EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty()) << file;
    ::chmod(file, 0644);
  }
}

TEST_F(Files, AnIniWriteKeepsTheRestOrChangesNothing) {
  const std::string before = "; nota\n[Uno]\nclave = a\n[Dos]\nClave=b\n";
  const IniFile ini(".\\quor.ini");
  // Round nth makes the nth operation fail, so each step of the write fails once. The loop ends
  // with the first round in which nothing failed, and that round's result is checked below.
  for (int nth = 1;; ++nth) {
    put_file("QUOR.INI", before);
    bool struck = false;
    try {
      // Lives only inside the try block, so the listing and the next put_file run without it.
      const Fault fault = fail_operation(nth);
      ini.put("DOS", "clave", "ñ\r\n[x]");
    } catch (const FileError&) {
      struck = true;
    }
    EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty());
    if (!struck) break;
    EXPECT_EQ(text_of("QUOR.INI"), before);
  }
  // The line breaks in the value became two blanks, so "[x]" cannot open a section. Only the key
  // under [Dos] changed, although [Uno] has one of the same name.
  EXPECT_EQ(text_of("QUOR.INI"), "; nota\n[Uno]\nclave = a\n[Dos]\nclave=ñ  [x]\n");
  EXPECT_EQ(ini.get("uno", "CLAVE") + ini.get("uno", "otra", "?"), "a?");
}

TEST_F(Files, AnIniWriteKeepsOtherLinesByteForByteAndThePermissions) {
  // Writes each unit as two bytes, low byte first unless big_endian is set. A character beyond
  // U+FFFF arrives as two units and so gives four bytes.
  const auto utf16 = [](std::u16string_view text, bool big_endian = false) {
    std::string bytes;
    for (const char16_t unit : text)
      bytes += {static_cast<char>(big_endian ? unit >> 8 : unit), static_cast<char>(big_endian ? unit : unit >> 8)};
    return bytes;
  };
  const std::string long_line = std::string(70'000, 'x') + '\n';
  // The new line takes the file's own line ending and encoding: UTF-8 when the file has such text
  // or its mark, Windows-1252 when it is plain ASCII or any line is not UTF-8. In UTF-16, U+0A41
  // followed by U+0100 gives the bytes 41 0A 00 01, where a search byte by byte would find a line
  // end that is not there.
  const std::pair<std::string, std::string> cases[] = {
      {"", "[S]\r\nk=a\xF1o\r\n"},
      {"[o]\nc=Łódź\n", "[o]\nc=Łódź\n[S]\nk=año\n"},
      {"\xEF\xBB\xBF[s]\r\nK=1\r\n", "\xEF\xBB\xBF[s]\r\nk=año\r\n"},
      {"a=Łódź \nb=\xF1\r\n" + long_line + "[s]", "a=Łódź \nb=\xF1\r\n" + long_line + "[s]\r\nk=a\xF1o\r\n"},
      {"[s]\nk=1\nfin", "[s]\nk=a\xF1o\nfin"},
      {"[o]\rc=1\r[s]\rk=1\r", "[o]\rc=1\r[s]\rk=a\xF1o\r"},
      {"[o]\rc=1\r", "[o]\rc=1\r[S]\rk=a\xF1o\r"},
      {utf16(u"\uFEFF[o]\r\nc=\u0A41\u0100\r\n"), utf16(u"\uFEFF[o]\r\nc=\u0A41\u0100\r\n[S]\r\nk=año\r\n")},
      {utf16(u"\uFEFF[s]\nk=1\nc=Ł", true), utf16(u"\uFEFF[s]\nk=año\nc=Ł", true)},
      {utf16(u"[s]\r\n"), utf16(u"[s]\r\nk=año\r\n")},
  };
  const IniFile ini("a.ini");
  for (const auto& [before, after] : cases) {
    put_file("a.ini", before);
    ::chmod("a.ini", 0600);
    ini.put("S", "k", "año");
    EXPECT_EQ(read_file("a.ini"), after);
    EXPECT_EQ(ini.get("S", "k"), "año");
    // A new file put in the old one's place would get default permissions, unless they are carried
    // over.
    EXPECT_EQ(std::filesystem::status("a.ini").permissions(), std::filesystem::perms{0600});
  }
  // Goes on from the last case, whose file is UTF-16 without a mark, and so can hold characters
  // that Windows-1252 lacks.
  ini.put("S", "k", "Ł𝄞");
  EXPECT_EQ(read_file("a.ini"), utf16(u"[s]\r\nk=Ł𝄞\r\n"));
  EXPECT_EQ(ini.get("S", "k"), "Ł𝄞");
}

TEST_F(Files, IniWritersTakeTurns) {
  {
    // The threads are joined where this block ends, so the count below sees finished writes: the
    // section line and eight keys. Two writers that read the same old contents would lose a key.
    std::vector<std::jthread> writers;
    for (int key = 0; key < 8; ++key) writers.emplace_back([key] { IniFile("a.ini").put("S", concat(key), "1"); });
  }
  EXPECT_EQ(read_lines("a.ini")->size(), 9);
}

// No shell reads the arguments, so "$(id); *" is printed as it stands. A program stopped for time
// has no status, whereas one that cannot be found throws.
TEST_F(Files, ProgramsGetTheirArgumentsUnreadAndAreStoppedInTime) {
  EXPECT_EQ(run_program({.arguments = {"printf", "%s", "$(id); *"}, .output = "out"}, 60s), 0);
  EXPECT_EQ(text_of("out"), "$(id); *");
  EXPECT_EQ(run_program({.arguments = {"sleep", "60"}}, 10ms), std::nullopt);
  EXPECT_THROW(start_program({.arguments = {"no-such-program"}}), FileError);

  // Five bytes fit under the limit of 6, so the program ends by itself and has a status. The
  // endless one below is stopped by its limit, long before the 60 seconds are up.
  const Output some = run_for_output({.arguments = {"printf", "%s", "$(id)"}}, 60s, 6);
  EXPECT_EQ(some.status, 0);
  EXPECT_EQ(some.bytes, "$(id)");
  const Output endless = run_for_output({.arguments = {"yes"}}, 60s, 100'000);
  EXPECT_TRUE(endless.too_long);
  EXPECT_EQ(endless.status, std::nullopt);
  EXPECT_LE(endless.bytes.size(), 100'000);
  EXPECT_EQ(run_for_output({.arguments = {"sleep", "60"}}, 10ms, 10).status, std::nullopt);
}

// What a relative or empty entry finds depends on the folder, which may be another's; the password is the connection's.
TEST_F(Files, ProgramsGetAPathOfAbsoluteFoldersAndNoSecretOfTheConnection) {
  put_program("bin/env", "touch ran");
  ::setenv("PATH", concat("bin::.:", std::getenv("PATH"), ":").c_str(), 1);
  ::setenv("PGPASSWORD", "secreta", 1);
  ::setenv("PGPASSFILE", "/root/.pgpass", 1);
  EXPECT_EQ(run_program({.arguments = {"env"}, .output = "out"}, 60s), 0);
  ::unsetenv("PGPASSWORD");
  ::unsetenv("PGPASSFILE");

  const std::vector<std::string> variables = split(text_of("out"), "\n");
  // This variable only names a file, so it is passed on, while the password itself is withheld.
  EXPECT_THAT(variables, testing::Contains("PGPASSFILE=/root/.pgpass"));
  EXPECT_THAT(variables, testing::Not(testing::Contains(testing::HasSubstr("secreta"))));
  const auto path = std::ranges::find_if(variables, [](const std::string& line) { return line.starts_with("PATH="); });
  ASSERT_NE(path, variables.end());
  // An empty entry fails here as well, so neither doubled nor trailing colons may survive.
  for (const std::string& folder : split(path->substr(5), ":")) EXPECT_THAT(folder, testing::StartsWith("/"));
  EXPECT_FALSE(file_exists("ran"));
}

// A program's output is no file of the module's: it goes only where nobody else may enter, never over a file of the
// workspace.
TEST_F(Files, AProgramWritesOnlyIntoAFolderThatNobodyElseMayEnter) {
  std::filesystem::create_directory("shared");
  std::filesystem::permissions("shared", std::filesystem::perms::all);
  EXPECT_THROW(run_program({.arguments = {"echo", "x"}, .output = "shared/out"}, 60s), FileError);
  EXPECT_THROW(run_program({.arguments = {"echo", "x"}, .errors = "shared/errors"}, 60s), FileError);
  // The refusal must come before the output is opened, or an empty file would be left behind.
  EXPECT_FALSE(file_exists("shared/out") || file_exists("shared/errors"));
  const PrivateFolder own("programs");
  EXPECT_EQ(run_program({.arguments = {"echo", "x"}, .output = own.path() + "/out"}, 60s), 0);
  EXPECT_EQ(text_of(own.path() + "/out"), "x\n");
}

// What another account could have put or changed is not run, wherever it is found: named, on the PATH, or through a
// link of ours.
TEST_F(Files, OnlyProgramsThatNoOtherAccountMayChangeAreRun) {
  namespace fs = std::filesystem;
  const auto plant = [](const std::string& name) {
    put_program(name, "touch ran");
    return name;
  };
  fs::create_directories("sticky");
  // With the sticky bit, only the owner of a file, the owner of the folder or the superuser may
  // rename or remove it. That is why sticky/mine passes, while open/mine is refused for its
  // folder.
  fs::permissions("sticky", fs::perms::all | fs::perms::sticky_bit);

  plant("ours/mine");
  plant("sticky/mine");
  EXPECT_NO_THROW(trusted_path("ours/mine"));
  EXPECT_NO_THROW(trusted_path("sticky/mine"));

  hand_to_another_account(plant("theirs/in-ours"));
  plant("open/mine");
  fs::permissions("open", fs::perms::all);
  plant("writable");
  fs::permissions("writable", fs::perms::others_write, fs::perm_options::add);
  hand_to_another_account(plant("sticky/theirs"));
  // The link is ours but its target is not, and the target decides.
  fs::create_symlink(fs::absolute("theirs/in-ours"), "link");
  const struct {
    std::string program;
    std::string reason;
  } refused[] = {
      {"theirs/in-ours", "No se usa, es de la cuenta nobody"},
      {"open/mine", concat("No se usa, su carpeta ", fs::absolute("open").string(), " es de ", account_name(),
                           " y otras cuentas pueden cambiarla")},
      {"writable", concat("No se usa, es de ", account_name(), " y otras cuentas pueden cambiarlo")},
      {"sticky/theirs", "No se usa, es de la cuenta nobody"},
      {"link", "No se usa, es de la cuenta nobody"},
  };
  for (const auto& [program, reason] : refused) {
    try {
      // With a slash in it the name is not looked up on the PATH, and the message repeats it as
      // given.
      run_program({.arguments = {"./" + program}}, 60s);
      ADD_FAILURE() << program << " ran";
    } catch (const UntrustedFile& error) {
      EXPECT_EQ(error.describe(), concat(reason, ": ./", program));
    }
    EXPECT_FALSE(file_exists("ran")) << program;
  }

  const char* const path = std::getenv("PATH");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  const std::string kept = path != nullptr ? path : "";
  ::setenv("PATH", concat(fs::absolute("theirs").string(), ':', kept).c_str(), 1);
  // Now the first "true" on the PATH belongs to another account. It has to be refused, not passed
  // over for the system's own further along, which runs once the PATH is restored.
  fs::rename("theirs/in-ours", "theirs/true");
  EXPECT_THROW(run_program({.arguments = {"true"}}, 60s), UntrustedFile);
  ::setenv("PATH", kept.c_str(), 1);
  EXPECT_EQ(run_program({.arguments = {"true"}}, 60s), 0);
}

}  // namespace
}  // namespace quor
