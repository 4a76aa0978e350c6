// SPDX-License-Identifier: GPL-3.0-or-later
// publish run as a German desktop runs it, without a display: the help, the messages and
// the progress in German, the exit codes unchanged, the lines scripts read in English;
// and the English texts byte for byte the same whatever says "English".
#include "publisher/command_line.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"
#include "tests/support/temp_home.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

const QStringList kGerman{"LANG=de_DE.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES="};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(GermanRun, TheHelpAndTheRefusalsSpeakGerman) {
  Finished help = Publish({"--help"}, false, kGerman);
  EXPECT_EQ(help.exitCode, 0);
  for (const char* part : {"Aufruf: publish /b ORDNER | --browse ORDNER", "Optionen:", "--sync <ORDNER>",
                           "Zeigt diese Hilfe und endet.", "Rückgabewerte: 0 alles wurde gesendet"})
    EXPECT_TRUE(Has(help.out, part)) << part << "\n" << help.out;
  Finished bad = Publish({"--parallel", "99", "--sync", "/tmp"}, false, kGerman);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "publish: --parallel nimmt eine Anzahl Verbindungen von 1 bis 16.\nMehr dazu mit „publish --help“.\n");
  Finished missing = Publish({"/u", "/no/such.ppl"}, false, kGerman);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "Veröffentlichen: Das Profil /no/such.ppl gibt es nicht!\n");
  Finished window = Publish({"/b", "/tmp"}, false, kGerman);
  EXPECT_EQ(window.exitCode, 2);
  EXPECT_TRUE(Has(window.err, "braucht für sein Fenster eine Anzeige")) << window.err;
}

// Whatever keeps the texts English keeps them exactly as the code writes them.
TEST(GermanRun, EnglishIsTheSameTextEveryWay) {
  const std::string help = ParsePublishCommandLine({"publish", "--help"}).text;
  ASSERT_TRUE(Has(help, "Usage: publish /b FOLDER | --browse FOLDER"));
  for (const QStringList& env : {QStringList{"LANG=C"}, QStringList{"LANG=", "LANGUAGE=de"},
                                 QStringList{"LANG=en_US.UTF-8"}, QStringList{"LANG=de_DE.UTF-8", "LC_ALL=C"},
                                 QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=en"}}) {
    SCOPED_TRACE(env.join(' ').toStdString());
    Finished run = Publish({"--help"}, false, env);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, help);
    Finished missing = Publish({"/u", "/no/such.ppl"}, false, env);
    EXPECT_EQ(missing.err, "Publisher: The profile /no/such.ppl does not exist!\n");
  }
}

class GermanSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running()) << server.error();
    base = home.path() + "/site";
    home.Write("site/index.htm", "<p>x</p>\r\n");
    home.Write("site/img/logo.gif", "GIF89a");
    home.Write("site/.git/config", "[core]\n");
    std::filesystem::create_symlink("/etc/hostname", base + "/outside.txt");
    StoreBaseFolder(1, base, server.address(), server.user(), server.password(), "public_html");
  }
  FtpTestServer server;
  TempHome home;
  std::string base;
};

// A dry run's plan and skip lines stay English for the scripts that read them; the count
// below them is for people.
TEST_F(GermanSyncTest, TheLinesScriptsReadStayEnglish) {
  Finished dry = Publish({"--sync", QString::fromStdString(base), "--dry-run"}, false, kGerman);
  EXPECT_EQ(dry.exitCode, 0) << dry.out << dry.err;
  for (const char* line : {"skip .git/: left out by the built-in list (.git)\n",
                           "skip outside.txt: a link that leads out of the site's folder\n", "send img/logo.gif\n",
                           "send index.htm\n",
                           "2 Dateien zu senden, 0 Dateien unverändert, 2 ausgelassen; ein Probelauf, nichts wurde "
                           "geändert.\n"})
    EXPECT_TRUE(Has(dry.out, line)) << line << "\n" << dry.out;
}

// The question for the missing remote folder is German, and --create-dirs still answers it.
TEST_F(GermanSyncTest, AnOptionAnswersTheGermanQuestion) {
  Finished declined = Publish({"--sync", QString::fromStdString(base)}, false, kGerman);
  EXPECT_EQ(declined.exitCode, 1) << declined.out << declined.err;
  EXPECT_TRUE(Has(declined.err, "  Antwort: Nein (die Antwort, die nichts ändert, da kein Fenster offen ist; "
                                "--create-dirs antwortet mit Ja)\n"))
      << declined.err;
  EXPECT_FALSE(server.Exists("public_html/index.htm"));
  Finished run = Publish({"--sync", QString::fromStdString(base), "--create-dirs"}, false, kGerman);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.err, "Der Ordner public_html wurde nicht gefunden.. Möchten Sie ihn anlegen?")) << run.err;
  EXPECT_TRUE(Has(run.err, "  Antwort: Ja (--create-dirs)\n")) << run.err;
  EXPECT_TRUE(Has(run.out, "Verbunden! Dateien werden gesendet..\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "Synchronisation abgeschlossen: 2 Dateien gesendet.\n")) << run.out;
  EXPECT_TRUE(server.Exists("public_html/index.htm"));
}
