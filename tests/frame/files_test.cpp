#include "platform/system/files.h"

#include <sys/stat.h>

#include <filesystem>

#include "frame/generated_file.h"
#include "frame/process_log.h"
#include "frame/shell.h"
#include "platform/suite/host_values.h"
#include "platform/system/paths.h"
#include "support/workspace.h"

namespace quor {
namespace {

using Log = Workspace;

TEST_F(Log, OpensOnlyWhenTheProcessAddedALine) {
  EXPECT_EQ(play("", [] { ProcessLog("Título").show(); }), "");
  EXPECT_EQ(text_of("RRU.TXT"), "");

  vord::glo.usuario = "ana";
  const auto process = [] {
    ProcessLog log("Título");
    log_line(std::string(1600, 'x'));
    log.show();
  };
  EXPECT_EQ(play("", process), "shell RRU.TXT\n");
  EXPECT_EQ(text_of("RRU.TXT"),
            "Título\n        El Usuario ana De la Empresa Mi Empresa\n" + std::string(1500, 'x') + "\n");

  const Fault fault = fail_operation(2);
  EXPECT_THAT(play("", process), testing::HasSubstr("No se pudo escribir el registro del proceso"));
}

TEST_F(Log, TheShellSaysWhatIsMissing) {
  EXPECT_EQ(play("", [] { o_ejecuta("a.txt  "); }), "message : File not found|a.txt\n");
  EXPECT_EQ(play("", [] { o_ejecuta("no\\a.txt"); }), "message : Path not found|no\\a.txt\n");
}

using GeneratedFile = Workspace;

TEST_F(GeneratedFile, IsReplacedOnlyWhenItsTextChanged) {
  const std::string long_line(59'000, 'x');
  put_file("a.bkp", "of no file");
  EXPECT_TRUE(replace_if_changed("a.Prj", {long_line, long_line, "uno"}));
  EXPECT_FALSE(file_exists("a.bkp"));
  EXPECT_TRUE(replace_if_changed("A.PRJ", {long_line, long_line, "dos"}));
  EXPECT_THAT(text_of("a.bkp"), testing::EndsWith("uno\n"));

  put_file("b.clw", "año  \nfin\r\n");
  EXPECT_FALSE(replace_if_changed("b.clw", {"año", "fin "}));
  EXPECT_EQ(list_folder("b.*").size(), 1);
}

TEST_F(GeneratedFile, KeepsItsPermissionsAndFollowsNoLinkLeftBesideIt) {
  namespace fs = std::filesystem;
  put_file("ajeno", "intacto");
  for (const char* link : {"a.tmp", "a.bak"}) fs::create_symlink("ajeno", link);
  put_file("a.clw", "vieja");
  fs::permissions("a.clw", fs::perms{0660});
  replace_if_changed("A.CLW", {"nueva"});
  EXPECT_EQ(text_of("ajeno"), "intacto");
  for (const char* name : {"a.clw", "a.bak"})
    EXPECT_EQ(fs::symlink_status(name).permissions(), fs::perms{0660}) << name;
}

TEST_F(GeneratedFile, NeitherItNorItsBackupIsReplacedWhenReadOnly) {
  for (const char* read_only : {"a.clw", "a.bak"}) {
    for (const char* name : {"a.clw", "a.bak"}) put_file(name, name);
    ::chmod(read_only, 0444);
    EXPECT_THROW(replace_if_changed("a.clw", {"nueva"}), FileError) << read_only;
    EXPECT_EQ(text_of("a.clw") + text_of("a.bak"), "a.clwa.bak") << read_only;
    ::chmod(read_only, 0644);
  }
}

TEST_F(GeneratedFile, OnlyWhatCannotBeMadeAgainIsSyncedBeforeItTakesItsPlace) {
  struct Watcher : Disk {
    void sync(const Descriptor& /*file*/, const std::string& /*path*/) override { steps += "sync "; }
    void rename(const std::string& from, const std::string& to, Existing existing) override {
      steps += to + ' ';
      Disk::rename(from, to, existing);
    }
    void link(const Descriptor& file, const std::string& to) override {
      steps += to + ' ';
      Disk::link(file, to);
    }
    std::string steps;
  } watcher;
  for (const char* name : {"a.clw", "a.mdl"}) put_file(name, "antes");
  use_disk(&watcher);
  replace_if_changed("a.clw", {});
  replace_with_backup("a.mdl", {}, "SAV");
  write_file("a.ini", "");
  use_disk(nullptr);
  EXPECT_EQ(watcher.steps, "a.bak a.clw sync sync a.SAV a.mdl sync a.ini ");
}

TEST_F(GeneratedFile, SurvivesAFailureAtAnyStep) {
  put_file("a.clw", "vieja\r\n");
  for (const char* name : {"a.clw", "nuevo.clw"}) {
    const std::string before = file_exists(name) ? text_of(name) : "";
    for (int nth = 1;; ++nth) {
      try {
        const Fault fault = fail_operation(nth);
        replace_if_changed(name, {"nueva"});
        break;
      } catch (const FileError&) {
        EXPECT_EQ(file_exists(name) ? text_of(name) : "", before) << name << nth;
        EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty());
      }
    }
  }
  EXPECT_EQ(text_of("a.clw") + text_of("a.bak"), "nueva\nvieja\n");
  EXPECT_EQ(text_of("nuevo.clw"), "nueva\n");
  EXPECT_FALSE(file_exists("nuevo.bak"));
}

// Another host makes the file between the look and the write.
TEST_F(GeneratedFile, ANewFileThatAnotherMadeMeanwhileIsReplacedOnlyWhenThatIsAsked) {
  struct Racer : Disk {
    void link(const Descriptor& file, const std::string& to) override {
      if (!std::exchange(raced, true)) put_file(to, "del otro");
      Disk::link(file, to);
    }
    bool raced = false;
  } racer;
  use_disk(&racer);
  replace_if_changed("a.clw", {"nueva"});
  racer.raced = false;
  EXPECT_THROW(write_file("b.ini", "mío", Existing::keep), FileError);
  use_disk(nullptr);
  EXPECT_EQ(text_of("a.clw") + text_of("b.ini"), "nueva\ndel otro");
  EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty());
}

}  // namespace
}  // namespace quor
