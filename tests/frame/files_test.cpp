/*
 * Checks on a real file system how the process log and the generated files are written: when a
 * file is replaced, which backup it leaves, and what happens when a step fails or another account
 * interferes. Most tests plant something in the workspace, run a writer, and compare text, file
 * number or mode with what was there before. To act between two steps of a write they install a
 * subclass of Disk with use_disk, and must put nullptr back before that local object ends. Tests
 * that give files to another account need the right to do so, as the superuser has.
 */
#include "platform/system/files.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "frame/generated_file.h"
#include "frame/globals.h"
#include "frame/process_log.h"
#include "frame/shell.h"
#include "platform/suite/host_values.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/temporary_file.h"
#include "support/workspace.h"

namespace quor {
namespace {

using Log = Workspace;

// The result of uname is not looked at: the zeroed structure gives an empty name if the call
// fails.
std::string current_host_name() {
  utsname system{};
  ::uname(&system);
  return system.nodename;
}

TEST_F(Log, OpensOnlyWhenTheProcessAddedALine) {
  // A log without lines opens nothing and leaves the log's text empty.
  EXPECT_EQ(play("", [] { ProcessLog("Título").show(); }), "");
  EXPECT_EQ(text_of("RRU.TXT"), "");

  vord::glo.usuario = "ana";
  const auto process = [] {
    ProcessLog log("Título");
    // Longer than a line may be: the expected text below keeps 1500 of the 1600.
    log_line(std::string(1600, 'x'));
    log.show();
  };
  EXPECT_EQ(play("", process), "shell RRU.TXT\n");
  EXPECT_EQ(text_of("RRU.TXT"),
            "Título\n        El Usuario ana De la Empresa Mi Empresa\n" + std::string(1500, 'x') + "\n");

  // The second operation from here fails, and the user must be told instead of the run ending in
  // silence.
  const Fault fault = fail_operation(2);
  EXPECT_THAT(play("", process), testing::HasSubstr("No se pudo escribir el registro del proceso"));
}

// Another run, on another thread or host, neither empties it nor writes between its lines; one that logs nothing
// empties only the log that it found.
TEST_F(Log, EachRunLeavesItsOwnLogWhole) {
  // Optional so that the test can end this log at a chosen moment, after the other thread's log
  // has come and gone.
  auto first = std::make_optional<ProcessLog>("Uno");
  log_line("a1");
  std::thread([] {
    const ProcessLog second("Dos");
    log_line("b1");
  }).join();
  EXPECT_THAT(text_of("RRU.TXT"), testing::StartsWith("Dos\n"));
  // Still goes to this thread's log, although the other thread has put its own in place meanwhile.
  // When the first log ends, its text replaces the other whole, with a1 and a2 together.
  log_line("a2");
  first.reset();
  EXPECT_THAT(text_of("RRU.TXT"), testing::MatchesRegex("Uno\n.*\na1\na2\n"));

  // Opened while the text of Uno is in place. By the time it is shown Dos has replaced that text,
  // so it has nothing of its own to empty and must leave Dos alone. The one opened afterwards does
  // find Dos, and empties it.
  ProcessLog empty("Vacío");
  std::thread([] {
    const ProcessLog second("Dos");
    log_line("b1");
  }).join();
  empty.show();
  EXPECT_THAT(text_of("RRU.TXT"), testing::StartsWith("Dos\n"));
  ProcessLog("Vacío").show();
  EXPECT_EQ(text_of("RRU.TXT"), "");
}

// Nothing of the log that a killed run was writing is left, under any name.
TEST_F(Log, AKilledRunLeavesNothingBehind) {
  put_file("RRU.TXT", "anterior");
  const pid_t child = ::fork();
  if (child == 0) {
    ProcessLog log("Título");
    log_line("línea");
    // SIGKILL lets no destructor run, so the log has no chance to tidy up. It also keeps the child
    // from going on with the rest of the tests.
    std::raise(SIGKILL);
  }
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(text_of("RRU.TXT"), "anterior");
  // The log under way would be expected in a temporary file, so that extension is counted as well
  // as the final name.
  const auto temporary = std::ranges::count_if(std::filesystem::directory_iterator("."),
                                               [](const auto& entry) { return entry.path().extension() == ".tmp"; });
  EXPECT_EQ(temporary, 0);
}

TEST_F(Log, TheShellSaysWhatIsMissing) {
  EXPECT_EQ(play("", [] { o_ejecuta("a.txt  "); }), "message : File not found|a.txt\n");
  EXPECT_EQ(play("", [] { o_ejecuta("no\\a.txt"); }), "message : Path not found|no\\a.txt\n");
}

using GeneratedFile = Workspace;

TEST_F(GeneratedFile, IsReplacedOnlyWhenItsTextChanged) {
  // The texts differ only after two lines of 59,000 bytes, so a comparison that stopped early
  // would see no change.
  const std::string long_line(59'000, 'x');
  // A backup with no file beside it is out of date once the file is made, and must go.
  put_file("a.Prj.bkp", "of no file");
  EXPECT_TRUE(replace_if_changed("a.Prj", {long_line, long_line, "uno"}));
  EXPECT_FALSE(file_exists("a.Prj.bkp"));
  // The name in other letters is the same file, and the backup follows the name on disk.
  EXPECT_TRUE(replace_if_changed("A.PRJ", {long_line, long_line, "dos"}));
  EXPECT_THAT(text_of("a.Prj.bkp"), testing::EndsWith("uno\n"));

  // Trailing blanks and the kind of line end do not count as a change, so nothing is written and
  // no backup appears beside the file.
  put_file("b.clw", "año  \nfin\r\n");
  EXPECT_FALSE(replace_if_changed("b.clw", {"año", "fin "}));
  EXPECT_EQ(list_folder("b.*").size(), 1);
}

namespace fs = std::filesystem;

// What another account, or the user by hand, may leave where the module writes, and how a writer tells it.
struct Planted {
  // The kind only labels failures. The cause is the part of the message that a writer has to show
  // for what was planted.
  const char* kind;
  void (*plant)(const std::string& name);
  const char* cause;
};

// The user number that Linux systems commonly give to nobody, the name that the messages show.
constexpr uid_t nobody = 65534;

// The links need an absolute target because a symbolic link is resolved from its own folder, and
// some names planted here lie in inc or dll. A hard link is resolved at once from the current
// folder, so the short path does.
const Planted planted[] = {
    {"a link", [](const std::string& name) { fs::create_symlink(fs::absolute("fuera/secreto"), name); },
     "El archivo es un enlace a otro"},
    {"another account's link",
     [](const std::string& name) {
       fs::create_symlink(fs::absolute("fuera/secreto"), name);
       hand_to_another_account(name);
     },
     "El archivo es un enlace de la cuenta nobody"},
    {"a hard link", [](const std::string& name) { fs::create_hard_link("fuera/secreto", name); },
     "El archivo tiene otro nombre que lo enlaza"},
    {"a read-only file",
     [](const std::string& name) {
       // The superuser may write a file of mode 0444 all the same, so a refusal can't be left to
       // the system: the writer has to look at the mode itself.
       put_file(name, "antes");
       ::chmod(name.c_str(), 0444);
     },
     "Acceso denegado"},
    {"another account's file",
     [](const std::string& name) {
       // Open to everybody, so that the owner is the only ground left for refusing.
       put_file(name, "antes");
       ::chmod(name.c_str(), 0666);
       ASSERT_EQ(::chown(name.c_str(), nobody, nobody), 0);
     },
     "El archivo es de otro usuario"},
};

struct Kept {
  struct stat status;
  std::string bytes;
};

// Looks at the name itself and does not follow it: for a link the bytes are its target's path, so
// a link pointed elsewhere shows as a change. What can't be read counts as empty.
Kept kept_at(const std::string& name) {
  Kept file{};
  ::lstat(name.c_str(), &file.status);
  file.bytes = fs::is_symlink(name) ? fs::read_symlink(name).string() : read_file(name).value_or("");
  return file;
}

// Each file that a writer writes, with what it needs beside it, and how the writer tells a refusal.
struct WrittenFile {
  const char* name;
  const char* beside;
  // Gives back what the user would be told, either the text of the error or the transcript of the
  // run.
  std::function<std::string()> write;
};

// An empty result means that the write went through. Errors of another type are let out and fail
// the test.
std::string thrown(const std::function<void()>& write) {
  try {
    write();
  } catch (const FileError& error) {
    return error.describe();
  }
  return "";
}

TEST_F(GeneratedFile, NothingThatStandsWhereAWriterWritesAndIsNotItsOwnIsTouched) {
  // The log tells its failure to the user and does not throw, so the transcript is taken in place
  // of an error.
  const auto process_log = [this] {
    return play("", [] {
      ProcessLog log("Título");
      log_line("línea");
      log.show();
    });
  };
  // In the rows with a file beside, the planted thing stands at the backup's name. The source must
  // then stay as it was, since replacing it would lose the earlier text. The row of n.clw.bak has
  // a backup name taken with no source at all.
  const WrittenFile files[] = {
      {"a.ini", nullptr, [] { return thrown([] { write_file("a.ini", "nueva"); }); }},
      {"a.clw", nullptr, [] { return thrown([] { replace_if_changed("a.clw", {"nueva"}); }); }},
      {"a.clw.bak", "a.clw", [] { return thrown([] { replace_if_changed("a.clw", {"nueva"}); }); }},
      {"a.Mdl.SAV", "a.Mdl", [] { return thrown([] { replace_with_backup("a.Mdl", {"nueva"}, "SAV"); }); }},
      {"n.clw.bak", nullptr, [] { return thrown([] { replace_if_changed("n.clw", {"nueva"}); }); }},
      {"RRU.TXT", nullptr, process_log},
  };
  fs::create_directory("fuera");
  put_file("fuera/secreto", "del superusuario");
  ::chmod("fuera/secreto", 0600);
  std::vector<Planted> plants(std::begin(planted), std::end(planted));
  plants.push_back({"a pipe", [](const std::string& name) { ::mkfifo(name.c_str(), 0666); }, "No es un archivo común"});
  for (const auto& [kind, plant, cause] : plants) {
    for (const auto& [name, beside, write] : files) {
      if (beside != nullptr) put_file(beside, "vieja");
      plant(name);
      // Taken after planting and before writing, so whatever differs later is the writer's doing.
      const Kept before = kept_at(name);
      const std::string told = write();
      const Kept after = kept_at(name);
      EXPECT_THAT(told, testing::AllOf(testing::HasSubstr(name), testing::HasSubstr(cause))) << kind << ' ' << name;
      // A new file with the same text would pass the comparison of bytes; its number gives it
      // away.
      EXPECT_EQ(after.status.st_ino, before.status.st_ino) << kind << ' ' << name;
      EXPECT_EQ(after.status.st_mode, before.status.st_mode) << kind << ' ' << name;
      EXPECT_EQ(after.bytes, before.bytes) << kind << ' ' << name;
      if (beside != nullptr) {
        EXPECT_EQ(text_of(beside), "vieja") << kind << ' ' << name;
      }
      EXPECT_EQ(text_of("fuera/secreto"), "del superusuario") << kind << ' ' << name;
      const bool is_backup = std::string_view(name).ends_with(".bak");
      const auto backups = std::ranges::count_if(fs::directory_iterator("."), [](const fs::directory_entry& entry) {
        return entry.path().extension() == ".bak";
      });
      // The one backup allowed is the planted thing itself, when its own name ends in .bak.
      EXPECT_EQ(backups, is_backup ? 1 : 0) << kind << ' ' << name;
      EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty()) << kind << ' ' << name;
      // Each round must start clean. Removing a name that is not there does no harm, and removing
      // a link leaves its target.
      for (const char* file : {name, beside, "n.clw"}) {
        if (file != nullptr) fs::remove(file);
      }
    }
  }
}

// As each writer of the next test records itself.
std::string record_of_writer(const std::string& name) {
  // The record that would make each file the module's own. A name that is not in the map throws,
  // so a writer added to the next test needs its entry here.
  static const std::map<std::string, std::string> writers = {
      {"inc/A.Inc", "A"}, {"dll/FUN01.Cla", "FUN"}, {"qyvdat/UNO.MDL", ".\\dll\\uno.clw"}};
  return writers.at(name) + "\r\n";
}

// Everything named after the file with something added, such as a backup or a record, so that
// comparing before and after shows any new one.
std::string names_beside(const std::string& name) {
  std::string names;
  for (const FolderEntry& entry : list_folder(concat(name, ".*"))) names += entry.name + ' ';
  return names;
}

// Where several may write a file, only a record shows that the module wrote it, and only one of the account's own that
// nobody else may change.
TEST_F(GeneratedFile, NoWriterOfAFileThatSeveralMayWriteReplacesOneThatIsNotItsOwn) {
  const WrittenFile files[] = {
      {"inc/A.Inc", nullptr, [this] { return play("call VASK:GENINC"); }},
      {"dll/FUN01.Cla", nullptr,
       [this] {
         glo.mdlgen = "Gen";
         plt = {.politica = "FUN", .ejecutable = "FUN", .instruccion = "Total += 1"};
         // The smallest template that gives the generator something to write; the policy set above
         // supplies its instruction.
         put_file("Gen.Mdl", "*SUBPROGRAMA*\n@INSTRUCCION@\n");
         return play("call VASK:GENCLWFCT");
       }},
      {"qyvdat/UNO.MDL", nullptr,
       [this] {
         put_file("dll/uno.clw", " MEMBER('X')\nUno PROCEDURE\n  CODE\n");
         const std::string transcript = play("call Quor:GenMdls\npress Aceptar");
         // This generator's refusal may be in its log and not in a message, so both are searched.
         return transcript + text_of("RRU.TXT");
       }},
  };
  run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('PthFilInc', 'inc\\')");
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('A')");
  std::vector<Planted> plants(std::begin(planted), std::end(planted));
  plants.push_back({"a file that the module did not write", [](const std::string& name) { put_file(name, "mío"); }});
  plants.push_back({"a file with another account's record", [](const std::string& name) {
                      // The record's text is the right one, so only its owner can be the reason
                      // for refusing it.
                      put_file(name, "mío");
                      put_file(name + ".own", record_of_writer(name));
                      hand_to_another_account(name + ".own");
                    }});
  plants.push_back({"a file with a record that others may change", [](const std::string& name) {
                      // Again the right text under the right account; what spoils it is the mode
                      // set next, which lets others write it.
                      put_file(name, "mío");
                      put_file(name + ".own", record_of_writer(name));
                      ::chmod((name + ".own").c_str(), 0666);
                    }});
  fs::create_directory("fuera");
  put_file("fuera/secreto", "del superusuario");
  for (const auto& [kind, plant, cause] : plants) {
    for (const auto& [name, beside, write] : files) {
      fs::create_directories(fs::path(name).parent_path());
      plant(name);
      const Kept before = kept_at(name);
      const std::string record_name = concat(name, ".own");
      const std::string record = text_of(record_name);
      // Taken after planting, so a planted record is part of what has to stay.
      const std::string others = names_beside(name);
      const std::string told = write();
      const Kept after = kept_at(name);
      // The cause of each plant is not compared here: whatever stands there, the answer is that
      // nothing shows it to be the module's.
      EXPECT_THAT(told, testing::HasSubstr("nada muestra que el módulo escribió")) << kind << ' ' << name;
      EXPECT_EQ(after.status.st_ino, before.status.st_ino) << kind << ' ' << name;
      EXPECT_EQ(after.bytes, before.bytes) << kind << ' ' << name;
      EXPECT_EQ(text_of("fuera/secreto"), "del superusuario") << kind << ' ' << name;
      EXPECT_EQ(names_beside(name), others) << kind << ' ' << name;  // no backup, and no record of its own
      EXPECT_EQ(text_of(record_name), record) << kind << ' ' << name;
      fs::remove(name);
      // The record goes too, or the next plant would be judged by it.
      fs::remove(record_name);
    }
  }
}

// Another account can then neither read the text nor change it before it is compiled.
// Files of one name but for their extension once shared a backup, and each removed the other's.
TEST_F(GeneratedFile, EachFileHasABackupOfItsOwn) {
  // The name that a backup of EMP.Inc would take if the extension were replaced and not added.
  put_file("inc/EMP.Bak", "del usuario");
  fs::create_directory("dll");
  for (const char* file : {"dll/AB001.clw", "dll/AB001.Cla", "inc/EMP.Inc"}) {
    // Written twice because the first run only makes the file; the second one has a text to back
    // up.
    replace_if_changed(file, {"uno"}, "Bak");
    replace_if_changed(file, {"dos"}, "Bak");
  }
  for (const char* backup : {"dll/AB001.clw.Bak", "dll/AB001.Cla.Bak", "inc/EMP.Inc.Bak"}) {
    EXPECT_EQ(text_of(backup), "uno\n") << backup;
  }
  EXPECT_EQ(text_of("inc/EMP.Bak"), "del usuario");
}

// A run reads a folder's names once: what its writer makes and removes meanwhile is found in any letter case, and
// is gone once removed.
TEST_F(GeneratedFile, ARunFindsInAnyCaseWhatItsWriterMadeAndRemoved) {
  fs::create_directory("dll");
  put_file("dll/Viejo.clw", "uno");
  {
    // The folder names read during this block are kept until it ends, so each change below has to
    // reach them.
    const OpenFolders run;
    // Makes the run read the folder before anything in it changes.
    EXPECT_EQ(native_path("dll/VIEJO.CLW"), "dll/Viejo.clw");
    replace_if_changed("dll/Nuevo.clw", {"uno"});
    replace_if_changed("dll/NUEVO.CLW", {"dos"});
    EXPECT_TRUE(look_up_native("dll/nuevo.clw.BAK").exists);
    remove_file("dll/viejo.clw");
    EXPECT_FALSE(look_up_native("dll/VIEJO.clw").exists);
    // The old name was removed, so the file is made in the letters given now and gets no backup.
    replace_if_changed("dll/viejo.clw", {"tres"});
  }
  EXPECT_EQ(text_of("dll/Nuevo.clw") + text_of("dll/Nuevo.clw.bak") + text_of("dll/viejo.clw"), "dos\nuno\ntres\n");
  // The new file, its backup and the file made again; a second entry differing only in case would
  // make four.
  EXPECT_EQ(std::distance(fs::directory_iterator("dll"), fs::directory_iterator()), 3);
}

TEST_F(GeneratedFile, IsTheAccountsOwnWithNoPermissionThatTheMaskTakesAway) {
  put_file("a.clw", "vieja");
  ::chmod("a.clw", 0666);
  // The mask belongs to the whole process, so the earlier one is kept and put back before the
  // tests that follow.
  const mode_t mask = ::umask(077);
  replace_if_changed("a.clw", {"nueva"});
  ::umask(mask);
  for (const char* name : {"a.clw", "a.clw.bak"}) {
    // The old file was 0666, so a backup that was merely renamed would still be open to others.
    EXPECT_EQ(fs::status(name).permissions(), fs::perms{0600}) << name;
  }
}

TEST_F(GeneratedFile, OnlyWhatCannotBeMadeAgainIsSyncedBeforeItTakesItsPlace) {
  struct Watcher : Disk {
    // Only noted, not passed on to the disk, as the test is about the order of the steps.
    void sync(const Descriptor& /*file*/, const std::string& /*path*/) override { steps += "sync "; }
    void rename(const Place& from, const Place& to, Existing existing) override {
      steps += to.path + ' ';
      Disk::rename(from, to, existing);
    }
    void link(const Descriptor& file, const Place& to) override {
      steps += to.path + ' ';
      Disk::link(file, to);
    }
    std::string steps;
  } watcher;
  for (const char* name : {"a.clw", "a.mdl"}) put_file(name, "antes");
  use_disk(&watcher);
  // An empty text differs from what is there, so the file is really replaced.
  replace_if_changed("a.clw", {});
  replace_with_backup("a.mdl", {}, "SAV");
  write_file("a.ini", "");
  use_disk(nullptr);
  // The source and its backup take their places with no sync. The model has two syncs before its
  // backup and itself are put in place, and the plain file has one.
  EXPECT_EQ(watcher.steps, "a.clw.bak a.clw sync sync a.mdl.SAV a.mdl sync a.ini ");
}

TEST_F(GeneratedFile, SurvivesAFailureAtAnyStep) {
  put_file("a.clw", "vieja\r\n");
  for (const char* name : {"a.clw", "nuevo.clw"}) {
    const std::string before = file_exists(name) ? text_of(name) : "";
    // Fails the first step, then the second, and so on, until a run has fewer steps than nth and
    // gets through. That way the loop needs no count of the steps.
    for (int nth = 1;; ++nth) {
      try {
        const Fault fault = fail_operation(nth);
        replace_if_changed(name, {"nueva"});
        break;
      } catch (const FileError&) {
        // A failure leaves the earlier text whole, or still no text for the file that did not
        // exist.
        EXPECT_EQ(file_exists(name) ? text_of(name) : "", before) << name << nth;
        EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty());
      }
    }
  }
  EXPECT_EQ(text_of("a.clw") + text_of("a.clw.bak"), "nueva\nvieja\n");
  EXPECT_EQ(text_of("nuevo.clw"), "nueva\n");
  EXPECT_FALSE(file_exists("nuevo.clw.bak"));
}

// Another host makes the file between the look and the write.
TEST_F(GeneratedFile, ANewFileThatAnotherMadeMeanwhileIsReplacedOnlyWhenThatIsAsked) {
  struct Racer : Disk {
    void link(const Descriptor& file, const Place& to) override {
      // The other's file appears just before the link is made, which then finds its name taken.
      // The flag is raised in the same step, so a second attempt is not disturbed.
      if (!std::exchange(raced, true)) put_file(to.path, "del otro");
      Disk::link(file, to);
    }
    bool raced = false;
  } racer;
  use_disk(&racer);
  replace_if_changed("a.clw", {"nueva"});
  // Set back so that the second write meets the same race.
  racer.raced = false;
  // Asked to keep what exists, the writer has to fail, and the other's text stays.
  EXPECT_THROW(write_file("b.ini", "mío", Existing::keep), FileError);
  use_disk(nullptr);
  EXPECT_EQ(text_of("a.clw") + text_of("b.ini"), "nueva\ndel otro");
  EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty());
}

// Each file in a folder, with its bytes and file number: what a run leaves as it found, byte for byte.
std::map<std::string, std::string> contents_of(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat status{};
    ::lstat(entry.path().c_str(), &status);
    // Number, mode and bytes go into one string, so a file that was replaced, opened to others or
    // rewritten makes the maps differ.
    contents[entry.path().filename()] =
        concat(status.st_ino, ' ', status.st_mode, ' ', read_file(entry.path().string()).value_or(""));
  }
  return contents;
}

void plant_outside() {
  fs::create_directory("fuera");
  // The names that the writers below would touch if they went through the link, so that following
  // it would show as a change.
  for (const char* name : {"a.ini", "b.ini", "a.clw", "a.clw.bak", "a.Mdl", "a.Mdl.SAV", "A.Inc", "A.Inc.own"}) {
    put_file(concat("fuera/", name), "del superusuario");
    ::chmod(concat("fuera/", name).c_str(), 0600);
  }
}

// Another account that may write the workspace renames a folder and puts there a link of its own to a folder of the
// superuser's: no writer follows it, and each says so.
TEST_F(GeneratedFile, NoWriterFollowsAnotherAccountsLinkInPlaceOfAFolder) {
  const std::function<std::string()> writers[] = {
      [] { return thrown([] { write_file("dll/a.ini", "nueva"); }); },
      [] { return thrown([] { replace_if_changed("dll/a.clw", {"nueva"}); }); },
      [] { return thrown([] { replace_with_backup("dll/a.Mdl", {"nueva"}, "SAV"); }); },
      [] { return thrown([] { remove_file("dll/a.clw"); }); },
      [] { return thrown([] { rename_file("dll/a.ini", "dll/b.ini", Existing::replace); }); },
      [] { return thrown([] { read_file_itself("dll/a.ini"); }); },
      [this] {
        run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('PthFilInc', 'dll\\')");
        run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('A')");
        return play("call VASK:GENINC");
      },
  };
  plant_outside();
  const auto outside = contents_of("fuera");
  fs::create_directory_symlink(fs::absolute("fuera"), "dll");
  // What counts is who owns the link, not who owns the folder behind it.
  hand_to_another_account("dll");
  for (const auto& write : writers) {
    const std::string told = write();
    // Either slash and either case, because the include generator takes its folder from a setting
    // with a backslash and writes A.Inc.
    EXPECT_THAT(told, testing::ContainsRegex(R"(La carpeta dll es un enlace de la cuenta nobody: dll[/\][aA])"));
    EXPECT_EQ(contents_of("fuera"), outside) << told;
  }

  // One of the account's own, or of the superuser's, is the user's choice.
  fs::remove("dll");
  fs::create_directory("propia");
  // The same arrangement with a link of the account's own, which the writer does follow.
  fs::create_directory_symlink("propia", "dll");
  write_file("dll/a.ini", "nueva");
  EXPECT_EQ(text_of("propia/a.ini"), "nueva");

  // A document that is another account's link is told so.
  fs::create_symlink(fs::absolute("fuera/a.ini"), "propia/a.rtf");
  hand_to_another_account("propia/a.rtf");
  // The folder's link is accepted here, so the refusal is about the document alone, told under the
  // name that was asked for.
  EXPECT_EQ(thrown([] { read_file_itself("dll/a.rtf"); }), "El archivo es un enlace de la cuenta nobody: dll/a.rtf");
}

// A run goes on in the folder where it found it first: what is swapped meanwhile leads it nowhere else.
TEST_F(GeneratedFile, AFolderSwappedDuringARunLeadsNoWriterOut) {
  struct Swapper : Disk {
    void link(const Descriptor& file, const Place& to) override {
      // The first file is completed in the real folder, and only then is the folder moved away and
      // the link put in its place. Later writes of the same run meet the swap.
      Disk::link(file, to);
      // Swapping once is enough; a second rename would move the link itself.
      if (std::exchange(swapped, true)) return;
      fs::rename("dll", "movida");
      fs::create_directory_symlink(fs::absolute("fuera"), "dll");
      hand_to_another_account("dll");
    }
    bool swapped = false;
  } swapper;
  plant_outside();
  const auto outside = contents_of("fuera");
  fs::create_directory("dll");
  put_file("dll/a.clw", "vieja");
  use_disk(&swapper);
  const std::string told = play("", [] {
    // All the writes share this log's run, which is what holds them to the folder found first.
    ProcessLog log("Título");
    write_file("dll/a.ini", "uno");
    write_file("dll/b.ini", "dos");
    replace_if_changed("dll/a.clw", {"tres"});
    replace_with_backup("dll/a.Mdl", {"cuatro"}, "SAV");
    log.show();
  });
  use_disk(nullptr);
  // Without this the test would pass even if the swap had never taken place.
  EXPECT_TRUE(swapper.swapped);
  EXPECT_EQ(contents_of("fuera"), outside);
  // The files are looked for under the moved folder's new name, where all the writes must have
  // gone.
  EXPECT_EQ(text_of("movida/a.ini") + text_of("movida/b.ini") + text_of("movida/a.clw") + text_of("movida/a.clw.bak") +
                text_of("movida/a.Mdl"),
            "unodostres\nviejacuatro\n");
  // Outside the run the folder is looked up again, so the link is now met and refused.
  EXPECT_THAT(thrown([] { write_file("dll/c.ini", "cinco"); }), testing::HasSubstr("enlace de la cuenta nobody"));
}

// Another account that renames a file of its own over the name that the writer renames from is found out, and its
// file is not shown as the log.
TEST_F(GeneratedFile, AFileThatAnotherAccountSwapsInIsTold) {
  struct Swapper : Disk {
    void rename(const Place& from, const Place& to, Existing existing) override {
      // Takes the name of the writer's temporary file just before the real rename, which then
      // carries the other account's file to the log's name.
      put_file("suyo", "de la otra cuenta");
      hand_to_another_account("suyo");
      fs::rename("suyo", from.path);
      Disk::rename(from, to, existing);
    }
  } swapper;
  put_file("RRU.TXT", "anterior");
  use_disk(&swapper);
  const std::string told = play("", [] {
    ProcessLog log("Título");
    log_line("línea");
    log.show();
  });
  use_disk(nullptr);
  EXPECT_THAT(told, testing::HasSubstr("La cuenta nobody puso un archivo suyo en su lugar: RRU.TXT"));
  // The shell must not open the log's name, as the other account's text is what stands there.
  EXPECT_THAT(told, testing::Not(testing::HasSubstr("shell")));
}

// A new source is written under its own name, which another account could take while it is written.
TEST_F(GeneratedFile, AFileThatAnotherAccountSwapsInWhileItIsWrittenIsTold) {
  struct Swapper : Disk {
    void write(const Descriptor& file, const std::string& path, std::string_view bytes) override {
      Disk::write(file, path, bytes);
      // Other files, such as the log, pass through here too. The name is tested first, so the flag
      // is raised only by the source.
      if (!path.ends_with("a.clw") || std::exchange(swapped, true)) return;
      // The text is already written when another file takes its name, so the writer can find out
      // only by looking at the name again.
      put_file("suyo", "de la otra cuenta");
      hand_to_another_account("suyo");
      fs::rename("suyo", path);
    }
    bool swapped = false;
  } swapper;
  fs::create_directory("dll");
  use_disk(&swapper);
  std::string told;
  // The error is caught inside the run and handed out by reference; the transcript is not needed.
  play("", [&told] {
    const ProcessLog log("Título");
    told = thrown([] { replace_if_changed("dll/a.clw", {"nueva"}); });
  });
  use_disk(nullptr);
  EXPECT_TRUE(swapper.swapped);
  EXPECT_THAT(told, testing::HasSubstr("La cuenta nobody puso un archivo suyo en su lugar"));
}

// A text made from a document that only its owner may read is no more readable than the document.
TEST_F(GeneratedFile, ATextMadeFromADocumentIsNoMoreReadableThanIt) {
  // The text may have no permission that the document or the earlier text lacks: 0640 and 0604
  // share only 0600. With no earlier text the document's mode is the limit, so 0644 stays 0644 as
  // long as the mask allows it.
  const struct {
    mode_t document;
    std::optional<mode_t> earlier_text;
    mode_t text;
  } cases[] = {{0600, std::nullopt, 0600}, {0600, 0644, 0600}, {0640, 0604, 0600}, {0644, std::nullopt, 0644}};
  for (const auto& [document, earlier_text, text] : cases) {
    put_file("Doctos/a.rtf", "{\\rtf1 texto}");
    ::chmod("Doctos/a.rtf", document);
    // Removes the text of the previous case, or the cases without an earlier text would find one.
    fs::remove("Doctos/a.txt");
    if (earlier_text) {
      put_file("Doctos/a.txt", "antes");
      ::chmod("Doctos/a.txt", *earlier_text);
    }
    write_lines_from("Doctos/a.rtf", "Doctos/a.txt", {"texto"});
    EXPECT_EQ(fs::status("Doctos/a.txt").permissions(), fs::perms{text}) << document;
  }

  // As the converter writes it.
  put_file("Doctos/Confidencial.rtf",
           read_file(QUOR_SOURCE_DIR "/examples/nomina/Doctos/Reglamento interno.rtf").value());
  ::chmod("Doctos/Confidencial.rtf", 0600);
  // Run as a separate program, so that its own way of writing the text is tested and not just the
  // function called above.
  ASSERT_EQ(std::system(QUOR_BUILD_DIR "/DoctoText.exe Doctos/Confidencial.rtf"), 0);
  EXPECT_EQ(fs::status("Doctos/Confidencial.txt").permissions(), fs::perms{0600});
}

// A process that died leaves nothing behind once a host opens the workspace, but nobody else's files go.
TEST_F(GeneratedFile, AHostRemovesOnlyTheAccountsLeftoversOfProcessesThatDied) {
  // A child that ends at once and is waited for gives the number of a process that has surely
  // ended. With _exit it runs none of the parent's exit handlers.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  // The name tells the host and the process, which is how a leftover can be matched to a process
  // that has died.
  const std::string prefix = concat("~quor-", current_host_name(), '~');
  const std::string leftover = concat(prefix, dead, "-1.tmp");
  // This process is still running while the host cleans up, so its file has to stay.
  const std::string living = concat(prefix, ::getpid(), "-1.tmp");
  for (const char* folder : {"", "dll/", "Doctos/"}) {
    put_file(folder + leftover, "de un proceso muerto");
    put_file(folder + living, "de este");
    put_file(concat(folder, prefix, dead, "-2.tmp"), "de otra cuenta");
    // Same dead process, but another owner: that alone must keep it.
    hand_to_another_account(concat(folder, prefix, dead, "-2.tmp"));
  }
  // An empty script: the host opens the workspace, has nothing to play and ends.
  put_file(".nada", "");
  const Program host{.arguments = {QUOR_BUILD_DIR "/quor-host", "--db", scratch_.database_url(), "--script", ".nada"}};
  ASSERT_EQ(run_program(host, std::chrono::seconds(30)), 0);
  for (const char* folder : {"", "dll/", "Doctos/"}) {
    EXPECT_FALSE(fs::exists(folder + leftover)) << folder;
    EXPECT_TRUE(fs::exists(folder + living)) << folder;
    EXPECT_TRUE(fs::exists(concat(folder, prefix, dead, "-2.tmp"))) << folder;
  }
}

}  // namespace
}  // namespace quor
