// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/find_dialogs.h"

#include "platform/rich_edit.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class TestHost : public FindHost {
 public:
  RichEdit& Editor() override { return rich; }
  Prompter& Prompts() override { return prompter; }
  SearchState& Search() override { return search; }
  void ShowPlain() override { ++plain; }
  void ShowColoured() override { ++coloured; }
  void ShowStatus(const std::string& text) override { status = text; }

  RichEdit rich;
  std::string status;
  ScriptedPrompter prompter;
  SearchState search;
  int plain = 0, coloured = 0;
};

// Focus moves, and the fields see it, only in the active window.
void ShowActive(QWidget& dialog) {
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace

TEST(FindDialog, FindsEachMatchThenOffersToClose) {
  TempHome home;
  TestHost host;
  host.rich.SetText("td x td\r\ny td");
  SearchDialog dialog(host, false, nullptr);
  EXPECT_EQ(host.plain, 1) << "the document is shown plain while the dialog is open";
  dialog.findWhat()->setEditText("td");
  EXPECT_TRUE(dialog.fromTop()->isChecked());
  std::vector<int64_t> found;
  for (int i = 0; i < 3; ++i) {
    dialog.FindNext();
    found.push_back(host.rich.SelStart());
    EXPECT_EQ(host.rich.SelLength(), 2);
  }
  EXPECT_EQ(found, (std::vector<int64_t>{0, 5, 11}));
  EXPECT_FALSE(dialog.fromTop()->isChecked());
  host.prompter.Then(Answer::No);
  dialog.FindNext();
  ASSERT_EQ(host.prompter.asked.size(), 1u) << "the fourth click finds nothing";
  EXPECT_TRUE(dialog.fromTop()->isChecked());
  EXPECT_EQ(host.search.position, 0);
  dialog.FindNext();
  EXPECT_EQ(host.rich.SelStart(), 0) << "and the next one starts from the top again";
}

TEST(FindDialog, MatchCaseAndTheListFiles) {
  TempHome home;
  home.Write("find.mru", "Table\r\n  spaced  \r\n\r\n");
  TestHost host;
  host.rich.SetText("a TD b");
  {
    SearchDialog dialog(host, false, nullptr);
    ASSERT_EQ(dialog.findWhat()->count(), 2);
    EXPECT_EQ(dialog.findWhat()->itemText(1), "spaced");
    dialog.findWhat()->setEditText("table");
    host.prompter.Then(Answer::No);
    dialog.FindNext();
    EXPECT_EQ(dialog.findWhat()->count(), 2) << "table is in the list already";
    EXPECT_EQ(host.prompter.asked.back().text, "Search String not found.\r\n\r\nClose Dialog?");
    EXPECT_EQ(host.prompter.asked.back().title, "Find");
    EXPECT_EQ(host.prompter.asked.back().defaultButton, 1) << "No is the default";
    EXPECT_TRUE(dialog.fromTop()->isChecked());

    dialog.findWhat()->setEditText("td");
    dialog.FindNext();
    EXPECT_EQ(host.rich.SelStart(), 2) << "TD found with Match Case off";
    dialog.matchCase()->setChecked(true);
    dialog.fromTop()->setChecked(true);
    host.prompter.Then(Answer::Yes);
    dialog.FindNext();
    EXPECT_EQ(host.prompter.asked.size(), 2u) << "with Match Case on td does not find TD";
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Yes closes the dialog";
  }
  EXPECT_EQ(host.coloured, 1) << "closing colours the document again";
  EXPECT_EQ(ReadBytes(DataFile("find.mru")), "Table\r\nspaced\r\ntd\r\n");
}

TEST(ReplaceDialog, ReplaceAndReplaceAll) {
  TempHome home;
  TestHost host;
  host.rich.SetText("TD td tdx");
  SearchDialog dialog(host, true, nullptr);
  dialog.findWhat()->setEditText("td");
  dialog.replaceWith()->setEditText("TH");
  dialog.wholeWord()->setChecked(true);
  dialog.ReplaceAllText();
  EXPECT_EQ(host.rich.Text(), "TD TH THx") << "exact case, no whole words, whatever the boxes say";
  EXPECT_EQ(host.status, "2 replaced");
  host.rich.Undo();
  EXPECT_EQ(host.rich.Text(), "TD td tdx") << "one undo takes the whole change back";

  host.rich.SetText("TD td");
  host.rich.SetSelStart(0);
  host.rich.SetSelLength(2);
  dialog.wholeWord()->setChecked(false);
  dialog.fromTop()->setChecked(false);
  host.search.position = 2;
  dialog.ReplaceOne();
  EXPECT_EQ(host.rich.Text(), "TH td") << "the selection matched ignoring case";
  EXPECT_EQ(host.rich.SelText(), "td") << "then the next match is selected";
  dialog.reject();
  EXPECT_EQ(ReadBytes(DataFile("replace.mru")), "TH\r\n");
}

TEST(FindNext, ContinuesTheLastSearch) {
  TempHome home;
  TestHost host;
  host.rich.SetText("ab ab");
  EXPECT_FALSE(FindNextAgain(host)) << "nothing to continue";
  EXPECT_TRUE(host.prompter.asked.empty());
  host.search = {1, "ab", false, false};
  EXPECT_TRUE(FindNextAgain(host));
  EXPECT_EQ(host.rich.SelStart(), 3);
  EXPECT_FALSE(FindNextAgain(host));
  EXPECT_EQ(host.prompter.Texts(), std::vector<std::string>{"Search String not found."});
  EXPECT_EQ(host.search.position, 0);
}

TEST(FindDialog, ALongRememberedTextKeepsTheDialogWithinTheScreen) {
  TempHome home;
  home.Write("find.mru", std::string(5000, 'x') + "\r\n");
  home.Write("replace.mru", std::string(5000, 'y') + "\r\n");
  TestHost host;
  SearchDialog dialog(host, true, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.findWhat()->itemText(0).size(), 1000) << "cut when read";
  EXPECT_LE(dialog.frameGeometry().width(), QGuiApplication::primaryScreen()->availableGeometry().width());
}

// What the user types is what is searched and inserted, whatever the lists remember.
TEST(ReplaceDialog, TypedTextKeepsItsLetterCase) {
  TempHome home;
  home.Write("find.mru", "td\r\n");
  home.Write("replace.mru", "th\r\n");
  TestHost host;
  host.rich.SetText("td TD");
  SearchDialog dialog(host, true, nullptr);
  ShowActive(dialog);
  dialog.matchCase()->setChecked(true);
  struct Field {
    QComboBox* combo;
    const char* typed;
  } fields[] = {{dialog.findWhat(), "TD"}, {dialog.replaceWith(), "TH"}};
  for (const Field& f : fields) {
    f.combo->setFocus();
    f.combo->lineEdit()->clear();
    QTest::keyClicks(f.combo->lineEdit(), f.typed);
    EXPECT_EQ(f.combo->currentText(), f.typed);
  }
  dialog.matchCase()->setFocus();  // leaving the field finishes its edit
  for (const Field& f : fields) EXPECT_EQ(f.combo->currentText(), f.typed) << "left as typed";
  dialog.ReplaceAllText();
  EXPECT_EQ(host.rich.Text(), "td TH");
}

TEST(FindDialog, TheFirstEnterSearches) {
  TempHome home;
  home.Write("find.mru", "td\r\nother\r\n");
  TestHost host;
  host.rich.SetText("a td");
  host.rich.SetSelStart(2);
  host.rich.SetSelLength(2);
  SearchDialog dialog(host, false, nullptr);
  ShowActive(dialog);
  dialog.findWhat()->setFocus();
  QApplication::processEvents();  // entering the field selects its text
  ASSERT_EQ(dialog.findWhat()->currentText(), "td");
  host.rich.SetSelStart(0);
  QTest::keyClick(dialog.findWhat()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(host.rich.SelStart(), 2) << "found at once";
  EXPECT_EQ(host.search.position, 4);
}

TEST(FindDialog, DelRemovesTheRememberedEntryInTheOpenList) {
  TempHome home;
  home.Write("find.mru", "one\r\ntwo\r\nthree\r\n");
  TestHost host;
  SearchDialog dialog(host, false, nullptr);
  ShowActive(dialog);
  QComboBox* combo = dialog.findWhat();
  combo->setFocus();
  combo->setEditText("typed");
  combo->lineEdit()->setCursorPosition(0);
  QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
  EXPECT_EQ(combo->currentText(), "yped") << "in the field, Del deletes a character";
  EXPECT_EQ(combo->count(), 3);
  combo->showPopup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
  combo->view()->setCurrentIndex(combo->model()->index(1, 0));
  QTest::keyClick(combo->view(), Qt::Key_Delete);
  ASSERT_EQ(combo->count(), 2) << "in the list, Del removes the entry";
  EXPECT_EQ(combo->itemText(0), "one");
  EXPECT_EQ(combo->itemText(1), "three");
  combo->hidePopup();
  dialog.reject();
  EXPECT_EQ(ReadBytes(DataFile("find.mru")), "one\r\nthree\r\n");
}

TEST(FindDialog, FocusDoesNotMoveTheFields) {
  TempHome home;
  TestHost host;
  for (bool replacing : {false, true}) {
    SearchDialog dialog(host, replacing, nullptr);
    ShowActive(dialog);
    dialog.fromTop()->setFocus();
    QApplication::processEvents();
    for (QComboBox* combo : {dialog.findWhat(), dialog.replaceWith()}) {
      if (!combo) continue;
      QRect before = combo->geometry();
      combo->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(combo->geometry(), before) << "the hidden ~ button keeps its place";
      dialog.fromTop()->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(combo->geometry(), before);
    }
  }
}
