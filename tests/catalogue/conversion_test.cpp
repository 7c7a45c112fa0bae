#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>

#include "platform/system/batch_file.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "support/other_host.h"
#include "support/workspace.h"

namespace quor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// A second account that, in the folders that it may write, renames a file of its own over each file that appears there.
// Its file is a batch line that runs a program of the system's. This thread shares one processor with it, which wakes
// it as soon as a file appears: otherwise the race is won by chance.
class Swapper {
 public:
  explicit Swapper(const std::vector<std::string>& folders) {
    ::sched_getaffinity(0, sizeof processors_, &processors_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    ::sched_setaffinity(0, sizeof one, &one);
    const std::string planted = concat("touch ", std::filesystem::absolute("ran").string(), "\r\n");
    for (const std::string& folder : folders) std::filesystem::permissions(folder, std::filesystem::perms::all);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    std::vector<std::string> prefixes;
    for (const std::string& folder : folders) {
      ::inotify_add_watch(watch, folder.c_str(), IN_CREATE);
      prefixes.push_back(folder + "/");
    }
    child_ = ::fork();
    if (child_ == 0) swap_forever(watch, prefixes, planted);
    ::close(watch);
  }
  Swapper(const Swapper&) = delete;
  Swapper& operator=(const Swapper&) = delete;
  ~Swapper() {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    ::sched_setaffinity(0, sizeof processors_, &processors_);
  }

 private:
  // Only calls that are safe after a fork: the test may have other threads.
  [[noreturn]] static void swap_forever(int watch, const std::vector<std::string>& prefixes,
                                        const std::string& planted) {
    constexpr uid_t nobody = 65534;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
        ::setresuid(nobody, nobody, nobody) != 0)
      ::_exit(1);
    alignas(inotify_event) char events[4096];
    char own[4096];
    char target[4096];
    const auto make_own = [&](const std::string& prefix) {
      std::memcpy(own, prefix.data(), prefix.size());
      std::memcpy(own + prefix.size(), "planted", 8);
      const int file = ::open(own, O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (file < 0) return;
      [[maybe_unused]] const ssize_t written = ::write(file, planted.data(), planted.size());
      ::close(file);
    };
    for (const std::string& prefix : prefixes) make_own(prefix);
    for (;;) {
      const ssize_t got = ::read(watch, events, sizeof events);
      if (got <= 0) ::_exit(1);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->len == 0 || std::strncmp(event->name, "planted", 7) == 0) continue;
        const std::string& prefix = prefixes[static_cast<std::size_t>(event->wd - 1)];
        const std::size_t name = std::strlen(event->name);
        if (prefix.size() + name + 8 > sizeof target) continue;
        std::memcpy(target, prefix.data(), prefix.size());
        std::memcpy(target + prefix.size(), event->name, name + 1);
        std::memcpy(own, prefix.data(), prefix.size());
        std::memcpy(own + prefix.size(), "planted", 8);
        ::rename(own, target);
        make_own(prefix);
      }
    }
  }

  cpu_set_t processors_;
  pid_t child_;
};

class Conversion : public Workspace {
 protected:
  std::string convert(std::string_view first = {}) {
    return play(concat("call Quor:WinConversion ConversionDoc\n", first, "\npress Todos"));
  }

  std::string rtf_ = read_file(QUOR_SOURCE_DIR "/examples/nomina/Doctos/Reglamento interno.rtf").value();
  std::string docx_ = read_file(QUOR_SOURCE_DIR "/examples/nomina/Doctos/Política de vacaciones.docx").value();
};

TEST_F(Conversion, HostileNamesAreConvertedAndRunNothing) {
  const std::vector<std::string> names = {"-h", "a&b;c", "100%%PATH%", "$(touch${IFS}ran)", "`id>ran`", "pingüino's"};
  for (const std::string& name : names) {
    put_file("-mis docs/" + name + "1.rtf", rtf_);
    put_file("-mis docs/" + name + "2.docx", docx_);
  }
  const std::string trap = concat("open F, '>", current_folder(), "/ran';");
  put_file("docx2txt.config", trap);
  put_file("-mis docs/docx2txt.config", trap);

  EXPECT_THAT(convert("type ?loc:dir -mis docs\\*.*"), testing::Not(HasSubstr("RRU.TXT")));
  for (const std::string& name : names) {
    EXPECT_THAT(text_of("-mis docs/" + name + "1.txt"), HasSubstr("\nArtículo 3. La compañía")) << name;
    EXPECT_THAT(text_of("-mis docs/" + name + "2.txt"), HasSubstr("vacaciones\nCada año")) << name;
  }
  EXPECT_FALSE(file_exists("ran"));
}

TEST_F(Conversion, ANameThatTheLineCannotCarryIsLoggedAndPassedOver) {
  put_file("fuera de.rtf", rtf_);
  for (const std::string name : {"a\"b", "a\nb", "łódź", "..\\fuera de"}) put_file("Doctos/" + name + ".rtf", rtf_);

  EXPECT_THAT(convert(), HasSubstr("ConVersion No realizada"));
  EXPECT_EQ(split(text_of("RRU.TXT"), "\nNombre de archivo no válido: .\\Doctos\\").size(), 1 + 4);
  EXPECT_FALSE(file_exists("Convert.bat"));
  EXPECT_TRUE(file_exists("fuera de.rtf"));
}

TEST_F(Conversion, WhatIsNoDocumentGivesNoTextAndIsLogged) {
  for (const std::string_view bytes : {"", "\x8F\x01 q\xE9\x7F zz\x02", "{\\rtf1\\ansi"}) {
    for (const char* name : {"Doctos/a.rtf", "Doctos/b.doc"}) put_file(name, bytes);
    put_file("Doctos/b.txt", "bueno");
    run_sql("DELETE FROM WRK WHERE CNS = '9'");
    run_sql(
        "INSERT INTO WRK (CNS, NOMBRE, DESCRIPCION, TIPO, ATRIBUTO) "
        "VALUES ('9', 'b.doc', 'b.txt', 'ConversionDoc', '.\\Doctos')");
    play("call Quor:WinConversion ConversionDoc\npress ?Button4\npress Procesar Marcados");
    EXPECT_EQ(text_of("Doctos/b.txt"), "bueno");
    EXPECT_EQ(query("SELECT NOMBRE FROM WRK WHERE NOMBRE = 'a.rtf'"), "");
    // with the converter's reason
    EXPECT_THAT(text_of("RRU.TXT"), testing::ContainsRegex("a.txt. DoctoText.exe: .*a.rtf no .*\n"
                                                           "No se pudo convertir .*b.doc: queda el texto anterior. "
                                                           "DoctoText.exe: .*b.doc no "));
  }
}

// Its text would land in the folder, readable by whoever may read there.
TEST_F(Conversion, ADocumentThatIsALinkIsNotConverted) {
  put_file("fuera/secreto.rtf", rtf_);
  std::filesystem::create_directory("Doctos");
  std::filesystem::create_symlink("../fuera/secreto.rtf", "Doctos/enlace.rtf");
  convert();
  EXPECT_FALSE(file_exists("Doctos/enlace.txt"));
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("enlace.txt. DoctoText.exe: El archivo es un enlace a otro: "));
}

// Only a row of a conversion shows that the module wrote a text.
TEST_F(Conversion, AUsersTextBesideADocumentIsKept) {
  put_file("Doctos/Informe.docx", docx_);
  put_file("Doctos/Informe.txt", "mío");
  convert();
  EXPECT_EQ(text_of("Doctos/Informe.txt"), "mío");
  EXPECT_THAT(text_of("RRU.TXT"),
              HasSubstr("No se convirtió .\\Doctos\\Informe.docx: nada muestra que el módulo escribió Informe.txt"));
}

TEST_F(Conversion, EachParagraphOfAWordDocumentIsALine) {
  const std::pair<std::string, std::string_view> cases[] = {
      {docx_, "Política de vacaciones\nCada año"},
      {read_file(QUOR_SOURCE_DIR "/tests/catalogue/bare_paragraphs.docx").value(),
       "Primero\n\nSegundo\nTercero con año\n"},
  };
  for (int number = 0; const auto& [document, text] : cases) put_file(concat("Doctos/", ++number, ".docx"), document);
  convert();
  for (int number = 0; const auto& [document, text] : cases)
    EXPECT_THAT(text_of(concat("Doctos/", ++number, ".txt")), testing::StartsWith(text));
}

// A small archive may unpack to gigabytes: neither the text nor the memory of the conversion may follow it.
TEST_F(Conversion, ADocumentThatGrowsPastABoundIsRefusedAndSaysWhy) {
  for (const char* name : {"long_text", "deep_markup"}) {
    put_file(concat("Doctos/", name, ".docx"),
             read_file(concat(QUOR_SOURCE_DIR "/tests/catalogue/", name, ".docx")).value());
  }
  put_file("Doctos/bien.docx", docx_);
  convert();
  EXPECT_THAT(text_of("Doctos/bien.txt"), HasSubstr("vacaciones"));
  for (const char* name : {"long_text", "deep_markup"}) EXPECT_FALSE(file_exists(concat("Doctos/", name, ".txt")));
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("deep_markup.docx no se convierte: al descomprimirlo pasa de 64 MB\n"));
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("long_text.docx no se convierte: su texto pasa de 16 MB\n"));
}

// Both would write Informe.txt: the first keeps its text, and its row tells the truth.
TEST_F(Conversion, TwoDocumentsOfOneNameLeaveTheTextOfTheOneThatHasTheRow) {
  put_file("Doctos/Informe.docx", docx_);
  put_file("Doctos/INFORME.rtf", rtf_);
  const std::string skipped = "No se convirtió .\\Doctos\\INFORME.rtf: su texto sería el de Informe.docx";
  for (const std::string_view run : {"Todos", "Invertir Marcas\npress Procesar Marcados"}) {
    play(concat("call Quor:WinConversion ConversionDoc\npress ", run));
    EXPECT_EQ(query("SELECT NOMBRE, DESCRIPCION FROM WRK WHERE TIPO = 'ConversionDoc'"), "Informe.docx|Informe.txt");
    EXPECT_THAT(text_of("Doctos/Informe.txt"), HasSubstr("vacaciones"));
    EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(skipped));
  }
}

TEST_F(Conversion, AFolderThatRefusesRenamesIsToldOnce) {
  struct ReadOnly : Disk {
    void rename(const Place& /*from*/, const Place& to, Existing /*existing*/) override {
      throw FileError(to.path, EROFS);
    }
  } read_only;
  for (const char* name : {"a b.rtf", "c d.rtf", "e f.rtf"}) put_file(concat("Doctos/", name), rtf_);
  use_disk(&read_only);
  const std::string transcript = play("call Quor:WinConversion ConversionDoc\nanswer continue\nanswer continue");
  use_disk(nullptr);
  EXPECT_THAT(split(transcript, "\n"), testing::Contains(testing::StartsWith("stop ")).Times(1)) << transcript;
  EXPECT_TRUE(file_exists("Doctos/c d.rtf"));
}

TEST_F(Conversion, AFolderThatCantBeReadIsToldSo) {
  put_file("Doctos/a b.rtf", rtf_);
  std::filesystem::permissions("Doctos", std::filesystem::perms::none);
  const BoundByModes as_any_account;
  EXPECT_THAT(
      play("call Quor:WinConversion ConversionDoc"),
      HasSubstr("message Error en Quor:WinConversion: Acceso denegado: .\\Doctos\nwindow Conversion de Documentos\n"));
}

TEST_F(Conversion, ABatchFileThatCannotBeWrittenIsNotRun) {
  struct FullDisk final : Disk {
    void write(const Descriptor& file, const std::string& path, std::string_view bytes) override {
      if (path.ends_with("/Convert.bat")) throw FileError(path, ENOSPC);
      Disk::write(file, path, bytes);
    }
  } full;
  put_file("Doctos/a.rtf", rtf_);
  use_disk(&full);
  convert();
  use_disk(nullptr);
  EXPECT_THAT(text_of("RRU.TXT"), testing::EndsWith("No existe el archivo .bat Convert.bat  Procsso no se ejecuto\n"));
  EXPECT_FALSE(file_exists("Doctos/a.txt"));
  EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty());
}

// Each host runs a batch file of its own: with one of theirs, each ran the other's, and made no texts.
TEST_F(Conversion, TwoHostsConvertingInOneFolderConvertEachTheirOwnDocuments) {
  constexpr int documents = 150;
  put_program_on_path("DoctoText.exe",
                      "p=$(printf %s \"$1\" | tr '\\\\' /)\nsed 's/^/texto de /' \"$p\" >\"${p%.*}.txt\"");
  for (const char* folder : {"Uno", "Dos"}) {
    for (int document = 0; document < documents; ++document) {
      put_file(concat(folder, '/', document, ".rtf"), concat(folder, document, '\n'));
    }
  }
  // Two workspaces, so that no turn keeps them apart.
  const auto convert_in = [](std::string_view folder, std::string_view database) {
    return OtherHost(std::string(database),
                     concat("call Quor:WinConversion ConversionDoc\ntype ?loc:dir ", folder, "\\*.*\npress Todos"));
  };
  OtherHost first = convert_in("Uno", "uno.db");
  OtherHost second = convert_in("Dos", "dos.db");
  auto meanwhile = std::async(std::launch::async, &OtherHost::play_to_end, &second);
  EXPECT_THAT(first.play_to_end() + meanwhile.get(), testing::Not(HasSubstr("RRU.TXT")));
  for (const char* folder : {"Uno", "Dos"}) {
    for (int document = 0; document < documents; ++document) {
      ASSERT_EQ(text_of(concat(folder, '/', document, ".txt")), concat("texto de ", folder, document, '\n'));
    }
  }
}

// In a folder that another account may write, the batch file and the converter's scratch were theirs to swap.
TEST_F(Conversion, AnotherAccountThatSwapsEveryNewFileRunsNothing) {
  for (int document = 0; document < 60; ++document) put_file(concat("Doctos/", document, ".rtf"), rtf_);
  const Swapper swapper({std::filesystem::current_path().string(), std::filesystem::absolute("Doctos").string()});
  convert();
  EXPECT_FALSE(file_exists("ran"));
}

// One in the workspace is not even sought, and one on the PATH is refused by name and owner, as a reader that it runs.
TEST_F(Conversion, AConverterOrReaderOfAnotherAccountIsNotRun) {
  put_program("DoctoText.exe", "touch ran");
  hand_to_another_account("DoctoText.exe");
  put_file("Doctos/a.rtf", rtf_);
  put_file("Doctos/b.rtf", rtf_);
  convert();
  EXPECT_THAT(text_of("Doctos/a.txt"), HasSubstr("La compañía"));

  std::filesystem::remove("Doctos/a.txt");
  run_sql("DELETE FROM WRK");
  put_program_on_path("catdoc", "touch ran");
  hand_to_another_account("bin/catdoc");
  convert();
  EXPECT_THAT(text_of("RRU.TXT"),
              HasSubstr(concat("NO se creo el archivo .\\Doctos\\a.txt. DoctoText.exe: No se usa, es "
                               "de la cuenta nobody: ",
                               std::filesystem::absolute("bin/catdoc").string(), '\n')));

  put_program_on_path("DoctoText.exe", "touch ran");
  hand_to_another_account("bin/DoctoText.exe");
  run_sql("DELETE FROM WRK");
  const std::string transcript = play("call Quor:WinConversion ConversionDoc\npress Todos\nanswer continue");
  EXPECT_THAT(split(transcript, "\n"), testing::Contains(testing::StartsWith("stop ")).Times(1));
  EXPECT_THAT(transcript, HasSubstr(concat("\nstop 1 No se usa, es de la cuenta nobody: ",
                                           std::filesystem::absolute("bin/DoctoText.exe").string(), '\n')));
  EXPECT_FALSE(file_exists("ran"));
}

TEST_F(Conversion, ARunInWhichEveryDocumentFailsKeepsTheEarlierRows) {
  put_program_on_path("DoctoText.exe", "exit 1");
  for (const char* name : {"a.rtf", "b.rtf"}) put_file(concat("Doctos/", name), rtf_);
  put_file("Doctos/a.txt", "viejo\n");
  run_sql(
      "INSERT INTO WRK (CNS, NOMBRE, DESCRIPCION, TIPO, ATRIBUTO) "
      "VALUES ('CV1', 'a.rtf', 'a.txt', 'ConversionDoc', '.\\Doctos')");

  EXPECT_THAT(play("call Quor:WinConversion ConversionDoc\npress Todos\nanswer ok"),
              HasSubstr("ConVersion No realizada"));
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(": queda el texto anterior\n"));
  EXPECT_EQ(query("SELECT CNS, NOMBRE FROM WRK"), "CV1|a.rtf");
}

TEST_F(Conversion, AConverterOnThePathComesBeforeTheModulesOwnAndIsStoppedWhenItHangs) {
  put_program_on_path("DoctoText.exe", "printf '[%s]' \"$@\" >arguments");
  write_lines("a.bat", {concat("DoctoText.exe  ", batch_argument("año 5% & $x").value(), " \"\" b")});
  EXPECT_EQ(run_batch_file("a.bat", 1min), 0);
  EXPECT_EQ(text_of("arguments"), "[año 5% & $x][][b]");

  put_program_on_path("DoctoText.exe", "sleep 600");
  EXPECT_EQ(run_batch_file("a.bat", 50ms), std::nullopt);

  write_lines("a.bat", {"NoExiste.exe"});
  EXPECT_THROW(run_batch_file("a.bat", 1min), FileError);
}

}  // namespace
}  // namespace quor
