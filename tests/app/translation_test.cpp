// SPDX-License-Identifier: GPL-3.0-or-later
// The editor in the user's language, in-process: under a German locale the menus, their
// prompts, the toolbar's hints and names and the status bar speak German, each menu's access
// keys stay distinct; with no translation loaded every text is the English of the tables.
#include "editor/app/main_menu.h"
#include "editor/app/options_dialog.h"
#include "editor/app/small_windows.h"
#include "platform/translations.h"
#include "shared/translation.h"
#include "tests/app/window_fixture.h"
#include "tests/support/scoped_env.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <set>

namespace {

// Separators are left out. A submenu counts through the action that opens it, so its title stands
// in the list among the plain entries. The texts keep their "&" marks, so a comparison covers the
// access keys as well as the words.
QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text();
  return texts;
}

// The access key of a caption: the letter after its lone "&", lower case; none for "".
QString AccessKey(const QString& caption) {
  // The loop stops one short of the end, so a "&" in last place counts for nothing and there is a
  // character to take after any other. "H&TML" gives "t".
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // A doubled "&" is shown as a plain ampersand. Both characters have to be stepped over, one
    // here and one by the loop. Otherwise the second "&" of "&& (&&amp;)" would pass for a mark
    // with "a" as its key; as it is, that caption has none.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption.mid(i + 1, 1).toLower();
  }
  return {};
}

// Each call starts a set of its own, so a letter may come back in a submenu but not twice in one
// menu. Entries without an access key are passed over and do not clash with each other. Submenus
// are gone through recursively, named in failures by their own caption.
void ExpectDistinctAccessKeys(const QMenu* menu, const QString& where) {
  std::set<QString> keys;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    QString key = AccessKey(a->text());
    if (!key.isEmpty()) EXPECT_TRUE(keys.insert(key).second) << where.toStdString() << ": " << a->text().toStdString();
    if (a->menu()) ExpectDistinctAccessKeys(a->menu(), a->text());
  }
}

// Finds a button at any depth below the window by its exact accessible name. It returns null when
// there is none, so callers assert the result before they read from it.
QToolButton* ButtonNamed(QWidget* window, const QString& name) {
  for (QToolButton* b : window->findChildren<QToolButton*>())
    if (b->accessibleName() == name) return b;
  return nullptr;
}

class GermanEditor : public WindowTest {
 protected:
  // The translations go in before a test calls Start(), so the window is built with them in place.
  // If "de" is not what was installed, the fatal assertion keeps the test body from running.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_EQ(InstallTranslations("larkpad"), "de");
  }
  // The window goes first, while the translations it was built with are still installed.
  void TearDown() override {
    WindowTest::TearDown();
    RemoveTranslations();
  }
  // A member is set up with the fixture object, which googletest builds before it calls SetUp().
  // LANG is therefore German by the time InstallTranslations runs.
  ScopedEnv lang_{"LANG", "de_DE.UTF-8"};
};

TEST_F(GermanEditor, MenusPromptsToolbarAndStatusBarSpeakGerman) {
  MainWindow& w = Start();
  QStringList bar;
  for (const QAction* a : w.menuBar()->actions()) bar << a->text();
  // The bar itself is not passed to ExpectDistinctAccessKeys; this exact list holds its keys: d,
  // b, a, t, e and h. "H&TML" uses its T because "&Hilfe" has the H.
  EXPECT_EQ(bar, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "H&TML", "&Eigene", "&Hilfe"}));
  EXPECT_EQ(MenuTexts(w.Menu("mnuFile")),
            (QStringList{"&Neu", "&Öffnen", "&Zurücksetzen", "Datei &einfügen", "&Speichern", "Speichern &unter", "&Letzte Dateien",
                         "Neuer Basis&ordner", "Im Bro&wser öffnen", "Symbol-&Cache leeren", "Syntax neu ein&färben",
                         "&Beenden"}));
  EXPECT_EQ(w.Action("mnuCopy")->text().toStdString(), "&Kopieren");
  EXPECT_EQ(w.Action("mnuIndent")->text().toStdString(), "E&inrücken\tTab") << "the key shown after the tab stays";
  // On screen this reads "& (&amp;)".
  EXPECT_EQ(w.Action("mnuEntityAmp")->text().toStdString(), "&& (&&amp;)");
  EXPECT_EQ(w.Action("mnuOpen")->shortcut(), QKeySequence("Ctrl+O")) << "the keys stay";
  for (const QAction* a : w.menuBar()->actions()) ExpectDistinctAccessKeys(a->menu(), a->text());

  // A highlighted entry's prompt is looked up by its English caption and shown in German;
  // an entry without a prompt of its own shows its German caption.
  QMenu* file = w.Menu("mnuFile");
  // Sending the signal by hand stands in for the pointer moving over the entry; no menu has to be
  // open. The prompt arrives in status bar field 1.
  emit file->hovered(w.Action("mnuNew"));
  EXPECT_EQ(w.Frame().StatusText(1).toStdString(), "Ein neues HTML-Dokument anlegen..");
  emit file->hovered(w.Action("mnuBrowser"));
  EXPECT_EQ(w.Frame().StatusText(1).toStdString(), "Im Browser öffnen");

  QToolButton* open = ButtonNamed(&w, "Eine vorhandene Datei öffnen");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->accessibleDescription().toStdString(), "Eine vorhandene Datei öffnen.");
  EXPECT_TRUE(open->toolTip().contains("Eine vorhandene Datei")) << open->toolTip().toStdString();
  EXPECT_TRUE(ButtonNamed(&w, "Fett"));
  EXPECT_EQ(w.Frame().StatusText(2).toStdString(), " Zeile: 01 ");
  EXPECT_EQ(w.rich()->accessibleName().toStdString(), "Seite");
}

TEST_F(GermanEditor, TheProjectViewsMenusAndColumnsSpeakGerman) {
  MainWindow& w = Start();
  // These popups are found by object name, which stays the same in each language. The assertion
  // comes before the check because a missing menu would be a null pointer there.
  for (const char* name : {"popFolders", "popFiles", "popFiles2", "popDrag"}) {
    QMenu* menu = w.findChild<QMenu*>(name);
    ASSERT_TRUE(menu) << name;
    ExpectDistinctAccessKeys(menu, name);
  }
  EXPECT_EQ(MenuTexts(w.findChild<QMenu*>("popDrag")), (QStringList{"&Verschieben", "&Kopieren", "&Abbrechen"}));
  QAction* expand = w.findChild<QAction*>("popPExpand");
  ASSERT_TRUE(expand);
  EXPECT_EQ(expand->text().toStdString(), "&Aufklappen");
  emit w.findChild<QMenu*>("popFolders")->hovered(expand);
  EXPECT_EQ(w.Frame().StatusText(1).toStdString(), "Die Ordner in diesem Ordner zeigen..") << "its prompt found by the English caption";
  auto* details = w.findChild<QAbstractItemView*>("plistDetails");
  ASSERT_TRUE(details && details->model());
  QStringList headers;
  // headerData asks for the display text by default, so these are the headings as the user reads
  // them.
  for (int i = 0; i < 5; ++i) headers << details->model()->headerData(i, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Name", "Größe", "Typ", "Geändert", "Veröffentlicht"}));
}

TEST_F(GermanEditor, DialogsAndMessagesSpeakGerman) {
  MainWindow& w = Start();
  EXPECT_EQ(w.windowTitle().toStdString(), "Tamberly - Neue Datei");
  // The dialog is only built, not shown, as its texts can be read without that. It is a local
  // variable with the window as its parent, so it is gone before TearDown destroys the window; the
  // other way round it would be deleted twice.
  GotoLineDialog gotoLine(40, 3, &w);
  EXPECT_EQ(gotoLine.windowTitle().toStdString(), "Gehe zu Zeile..");
  EXPECT_EQ(gotoLine.field()->accessibleName().toStdString(), "Zeilennummer");
  EXPECT_FALSE(gotoLine.field()->accessibleDescription().isEmpty());
  QStringList buttons;
  for (const QPushButton* b : gotoLine.findChildren<QPushButton*>()) buttons << b->text();
  EXPECT_EQ(buttons, (QStringList{"&OK", "&Abbrechen"}));

  // The question about unsaved work, and its answer as before.
  w.rich()->SetSelText("<p>neu</p>");
  // The question comes up inside Close(), so the answer has to be waiting beforehand. With No the
  // window agrees to close and the new text is not saved.
  prompter.answers.push_back(Answer::No);
  EXPECT_TRUE(Close());
  ASSERT_FALSE(prompter.asked.empty());
  EXPECT_EQ(prompter.asked.back().text, "Diese Datei wurde noch nicht gespeichert. Jetzt speichern?");
  EXPECT_EQ(prompter.asked.back().title, "Datei speichern?");
}

TEST_F(GermanEditor, TheOptionsSpeakGerman) {
  MainWindow& w = Start();
  OptionsDialog dialog(w);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Einstellungen");
  EXPECT_EQ(dialog.tabs()->tabText(0).toStdString(), "Einstellen");
  // Options are looked up by keys such as "safe:d" and "WordWrap", which are not translated; only
  // the text that comes back is German.
  EXPECT_EQ(dialog.Item("safe:d")->text(0).toStdString(), "Vor dem Löschen von Dateien fragen");
  EXPECT_EQ(dialog.applyButton()->text().toStdString(), "Ü&bernehmen");
  EXPECT_EQ(OptionDescription("WordWrap"), "Lange Zeilen werden automatisch umbrochen.");
  dialog.reject();
}

// Built on WindowTest directly, so InstallTranslations is not called here.
TEST_F(WindowTest, WithoutATranslationEveryCaptionIsTheTablesEnglish) {
  MainWindow& w = Start();
  for (const MenuRow& row : MainMenuRows()) {
    // Rows without a name cannot be looked up, and rows with the caption "none" are not compared.
    if (!*row.name || std::string(row.caption) == "none") continue;
    // A row's name may belong to an action or to a menu, so both are tried in that order. A name
    // that fits neither gives an empty text, which then fails against the row's caption instead of
    // being passed over.
    QString shown = w.Action(row.name) ? w.Action(row.name)->text()
                    : w.Menu(row.name) ? w.Menu(row.name)->title()
                                       : QString();
    EXPECT_EQ(shown.toStdString(), row.caption) << row.name;
  }
  EXPECT_EQ(w.Frame().StatusText(2).toStdString(), " Line: 01 ");
  QToolButton* open = ButtonNamed(&w, "Open an existing file");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->accessibleDescription().toStdString(), "Open an existing file.");
  QToolButton* bold = ButtonNamed(&w, "Bold");
  ASSERT_TRUE(bold) << "a tag button is named without its tag";
  EXPECT_EQ(bold->accessibleDescription().toStdString(), "Bold <B>") << "plain text, the tag as it is";
  EXPECT_EQ(w.rich()->accessibleName().toStdString(), "Page");
  // Only buttons sitting directly in a parent whose object name starts with "ToolHold" are held to
  // this; other tool buttons in the window may lack a name.
  for (QToolButton* b : w.findChildren<QToolButton*>())
    if (b->parentWidget() && b->parentWidget()->objectName().startsWith("ToolHold"))
      EXPECT_FALSE(b->accessibleName().isEmpty()) << b->toolTip().toStdString();
}

}  // namespace
