// SPDX-License-Identifier: GPL-3.0-or-later
// The publisher in the user's language, in-process: which locale loads German, the
// window, its dialogs and messages in German, and every control named for a screen
// reader in plain words of that language. The English texts are what every other test
// compares, with no translation loaded.
#include "platform/translations.h"
#include "publisher/file_properties_dialog.h"
#include "publisher/publish_window.h"
#include "publisher/publisher_app.h"
#include "publisher/upload_window.h"
#include "platform/ftp_client.h"
#include "shared/prompter.h"
#include "shared/translation.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The locale of one test, the translations taken away again after it.
class Locale {
 public:
  // The parameters come in the order LANG, LANGUAGE, LC_ALL, LC_MESSAGES, the same order as the
  // columns of the table in TheLocaleDecides, so a row can be passed on as it stands.
  Locale(const char* lang, const char* language = nullptr, const char* all = nullptr, const char* messages = nullptr)
      : lang_("LANG", lang), language_("LANGUAGE", language), all_("LC_ALL", all), messages_("LC_MESSAGES", messages) {}
  // The body runs before the members are destroyed, so the translations go while the test's
  // variables are still in place. Translations are shared by the whole process; one left loaded
  // would turn the English texts of later tests German.
  ~Locale() { RemoveTranslations(); }

 private:
  ScopedEnv lang_, language_, all_, messages_;
};

// Every control a screen reader stops at: lists, fields, buttons, option buttons, bars.
std::vector<QWidget*> Controls(QWidget* top) {
  std::vector<QWidget*> found;
  // A header view is itself an item view and would pass the first cast, so it is dropped by name.
  // Controls sitting directly in an item view are parts of that list and are dropped too.
  for (QWidget* w : top->findChildren<QWidget*>())
    if (!w->isHidden() && (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
        qobject_cast<QProgressBar*>(w)))
      if (!qobject_cast<QHeaderView*>(w) && w->parentWidget() && !qobject_cast<QAbstractItemView*>(w->parentWidget()))
        found.push_back(w);
  return found;
}

void ExpectPlainNamesAndDescriptions(QWidget* top) {
  std::vector<QWidget*> controls = Controls(top);
  // An empty list would let the loop below pass without checking anything.
  EXPECT_FALSE(controls.empty());
  for (QWidget* w : controls) {
    SCOPED_TRACE(w->metaObject()->className());
    // Only for the failure message: a control without an accessible name is identified by its
    // visible text, if it has any.
    QString name = w->accessibleName().isEmpty() ? w->property("text").toString() : w->accessibleName();
    EXPECT_FALSE(w->accessibleName().isEmpty()) << name.toStdString();
    EXPECT_FALSE(w->accessibleDescription().isEmpty()) << name.toStdString();
    for (const QString& text : {w->accessibleName(), w->accessibleDescription()}) {
      // Markup, access key marks and a closing colon belong to the visible text: the label
      // "Lokaler Dateiname:" goes with the accessible name "Lokaler Dateiname".
      EXPECT_FALSE(text.contains('<') || text.contains('&') || text.endsWith(':')) << text.toStdString();
      EXPECT_EQ(text, text.trimmed());
    }
  }
}

// The texts keep their "&", which ExpectDistinctAccessKeys needs, and stay in menu order.
QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text();
  return texts;
}

// No two entries of a menu on the same access key.
void ExpectDistinctAccessKeys(const QMenu* menu) {
  QStringList keys;
  for (const QString& text : MenuTexts(menu)) {
    // The key is the letter after the first "&", in lower case because access keys ignore case:
    // "Dateien &hochladen.." gives "h". An entry without a mark, or with one at its very end, has
    // no key to compare.
    qsizetype at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.size()) continue;
    QString key = text.mid(at + 1, 1).toLower();
    EXPECT_FALSE(keys.contains(key)) << text.toStdString();
    keys << key;
  }
}

}  // namespace

// The desktop's language decides; "C" keeps English whatever LANGUAGE says, as every
// program of the system does; English named before German keeps English.
TEST(PublisherLanguage, TheLocaleDecides) {
  // LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE is a list tried in order:
  // "fr:de" reaches German because no French is loaded, while "en:de" stops at English. "C.UTF-8"
  // is not plain "C", so there LANGUAGE still counts.
  struct Case {
    const char* lang;
    const char* language;
    const char* all;
    const char* messages;
    // The code InstallTranslations returns, empty where English stays; its first character also
    // picks the text expected from Tr.
    const char* loaded;
  } cases[] = {
      {"de_DE.UTF-8", nullptr, nullptr, nullptr, "de"},
      {"de_AT.UTF-8", nullptr, nullptr, nullptr, "de"},
      {"C.UTF-8", "de", nullptr, nullptr, "de"},
      {"fr_FR.UTF-8", "fr:de", nullptr, nullptr, "de"},
      {"C", nullptr, nullptr, nullptr, ""},
      {nullptr, "de", nullptr, nullptr, ""},
      {"en_US.UTF-8", nullptr, nullptr, nullptr, ""},
      {"de_DE.UTF-8", "en:de", nullptr, nullptr, ""},
      {"de_DE.UTF-8", nullptr, "C", nullptr, ""},
      {"de_DE.UTF-8", "de", "POSIX", nullptr, ""},
      {"de_DE.UTF-8", nullptr, nullptr, "C", ""},
      {"C.UTF-8", nullptr, nullptr, "de_DE.UTF-8", "de"},
  };
  for (const auto& c : cases) {
    // Null fields are shown as "-", since a std::string must not be made from a null pointer.
    SCOPED_TRACE(std::string(c.lang ? c.lang : "-") + " " + (c.language ? c.language : "-") + " " +
                 (c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-"));
    // Made anew for each row, so that no row sees the translation loaded by the one before.
    Locale locale(c.lang, c.language, c.all, c.messages);
    EXPECT_EQ(InstallTranslations("publish"), c.loaded);
    EXPECT_EQ(Tr("UploadRun", "Upload complete.."), *c.loaded ? "Hochladen abgeschlossen.." : "Upload complete..");
  }
  // The last row loaded German, so English here shows that the destructor of Locale took it away.
  EXPECT_EQ(Tr("UploadRun", "Upload complete.."), "Upload complete..");
}

// Runs each test with German loaded and a profile for a one-page site. Member order matters: the
// locale is set before SetUp installs the translations, and the prompter is built before the
// session that refers to it and outlives it.
class GermanPublisherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InstallTranslations("publish"), "de");
    base = home.path() + "/web";
    // The size is what the properties dialog must show as "33600 Bytes".
    home.Write("web/index.htm", std::string(33600, 'x'));
    session.profile.SetBaseDir(base);
    session.profile.host = "ftp.example.org";
    session.profile.user = "joe";
  }
  Locale locale{"de_DE.UTF-8"};
  TempHome home;
  std::string base;
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
};

TEST_F(GermanPublisherTest, TheWindowSpeaksGerman) {
  PublishWindow window(session, false);
  EXPECT_EQ(window.windowTitle().toStdString(), "Veröffentlichen");
  QMenu* publish = window.menuBar()->actions().first()->menu();
  EXPECT_EQ(window.menuBar()->actions().first()->text().toStdString(), "&Veröffentlichen");
  EXPECT_EQ(MenuTexts(publish),
            QStringList({"Profil &speichern", "Profil &laden", "&Geänderte Dateien einreihen", "Dateien &hochladen..",
                         "&Parallele Verbindungen", "&Beenden"}));
  for (const QMenu* menu : {publish, window.popFiles(), window.popPublish()}) ExpectDistinctAccessKeys(menu);
  EXPECT_EQ(MenuTexts(window.popFiles()).first().toStdString(), "&Markierte Dateien einreihen");
  QTreeWidgetItem* header = window.plist()->headerItem();
  EXPECT_EQ(header->text(0).toStdString() + "|" + header->text(3).toStdString(), "Datei|Übertragungsart");

  // The queue shows the type in German and keeps the type itself.
  session.QueueFile(base + "/index.htm");
  window.QueueChanged();
  EXPECT_EQ(window.plist()->topLevelItem(0)->text(3).toStdString(), "ASCII");
  window.plist()->topLevelItem(0)->setSelected(true);
  window.UpdateTypeChecks();
  EXPECT_TRUE(window.mnuAscii()->isChecked());
  // Acts on the row selected above. The menu's check marks are read only after another
  // UpdateTypeChecks.
  window.SetSelectedType(kBinary);
  EXPECT_EQ(window.plist()->topLevelItem(0)->text(3).toStdString(), "Binär");
  EXPECT_EQ(session.queue.At(0).transferType, kBinary);
  window.UpdateTypeChecks();
  EXPECT_TRUE(window.mnuBinary()->isChecked());

  ExpectPlainNamesAndDescriptions(&window);
  EXPECT_EQ(window.filelist()->accessibleName().toStdString(), "Lokale Dateien");

  // With the queue empty, UploadFiles ends in a message instead of trying to reach the host.
  session.queue.Clear();
  window.UploadFiles();
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Keine Dateien zum Veröffentlichen!");
  EXPECT_EQ(prompter.asked[0].title, "Veröffentlichen");
}

TEST_F(GermanPublisherTest, TheDialogsSpeakGerman) {
  PublishWindow window(session, false);
  QueueEntry entry = EntryFor(session.profile, base + "/index.htm");
  // The dialogs are children of the window but live on the stack, so they must be declared after
  // it: destroyed first, they leave its list of children before it deletes what remains there.
  FilePropertiesDialog properties(session.profile, entry, &window);
  EXPECT_EQ(properties.windowTitle().toStdString(), "Dateieigenschaften");
  EXPECT_EQ(properties.sizeLabel()->text().toStdString(), "33600 Bytes");
  EXPECT_EQ(properties.binaryOption()->text().toStdString(), "Binär");
  QStringList labels;
  for (const QLabel* l : properties.findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains("Lokaler Dateiname:")) << labels.join('|').toStdString();
  EXPECT_TRUE(labels.contains("Geschätzte Übertragungszeiten in Sekunden:"));
  EXPECT_EQ(properties.localBox()->accessibleName().toStdString(), "Lokaler Dateiname");
  ExpectPlainNamesAndDescriptions(&properties);

  FtpConnection ftp;
  UploadWindow upload(session, ftp, &window);
  EXPECT_EQ(upload.windowTitle().toStdString(), "Hochladen...");
  // Nothing has been opened on the connection yet; the host in the text comes from the profile.
  EXPECT_EQ(upload.statusLine()->text().toStdString(), "Verbindung mit ftp.example.org wird hergestellt...");
  EXPECT_EQ(upload.cancelButton()->text().toStdString(), "Abb&rechen");
  ExpectPlainNamesAndDescriptions(&upload);
}

// The editor finds a running publisher by its English captions, whatever language the
// window shows.
TEST_F(GermanPublisherTest, TheEditorStillFindsThePublisher) {
  TempHome own;
  PublisherApp app(prompter);
  // Replaced by a function that does nothing, so the application cannot end the test program
  // through it.
  app.endProcess = [](int) {};
  ASSERT_TRUE(app.Start("/b " + base));
  EXPECT_EQ(app.window()->windowTitle().toStdString(), "Veröffentlichen");
  // The title above is German while this answer stays English. Passing the answer through the
  // translations would break the editor's search.
  EXPECT_EQ(app.Answer("windows").toStdString(), "Publisher");
}
