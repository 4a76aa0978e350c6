// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/find_dialogs.h"

#include "editor/find/text_matcher.h"

#include "editor/view/rich_edit.h"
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

// Drives the search dialog and Find Next against a real document and editor, with message boxes
// answered from a script. The dialog works through the host: it selects hits in the editor, keeps
// the query and position in the shared SearchState, and puts its questions to the prompter. That
// state outlives the dialog, so Find Next can carry on from it. An answer has to be queued before
// the command that asks for it, and the remembered lists are read from their files only after the
// dialog has closed.
class TestHost : public FindHost {
 public:
  RichEdit& Editor() override { return rich; }
  Prompter& Prompts() override { return prompter; }
  SearchState& Search() override { return search; }
  void ShowPlain() override { ++plain; }
  void ShowColoured() override { ++coloured; }
  void ShowStatus(const std::string& text) override { status = text; }

  Document doc;
  // Built over doc, so doc must stay declared above it: members are initialised in the order of
  // their declaration.
  RichEdit rich{doc};
  std::string status;
  ScriptedPrompter prompter;
  SearchState search;
  int plain = 0, coloured = 0;
};

// Focus moves, and the fields see it, only in the active window.
void ShowActive(QWidget& dialog) {
  dialog.show();
  dialog.activateWindow();
  // The window system activates a window in its own time, so the keys and focus changes that
  // follow must wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace

TEST(FindDialog, FindsEachMatchThenOffersToClose) {
  TempHome home;
  TestHost host;
  // The CR LF counts as two bytes: the hits start at 0, 5 and 11, the last after "y" at 9 and a
  // space at 10.
  host.rich.document().SetText("td x td\r\ny td");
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
  // The first hit clears the box; otherwise each click would find the match at 0 again.
  EXPECT_FALSE(dialog.fromTop()->isChecked());
  // No keeps the dialog open, which the click after the message needs.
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
  // Three lines make two entries: the blank one is dropped and the spaces around "spaced" are
  // trimmed.
  home.Write("find.mru", "Table\r\n  spaced  \r\n\r\n");
  TestHost host;
  host.rich.document().SetText("a TD b");
  {
    // The inner block destroys the dialog before the checks on colouring and on the file below.
    SearchDialog dialog(host, false, nullptr);
    ASSERT_EQ(dialog.findWhat()->count(), 2);
    EXPECT_EQ(dialog.findWhat()->itemText(1), "spaced");
    dialog.findWhat()->setEditText("table");
    host.prompter.Then(Answer::No);
    dialog.FindNext();
    // The list compares without regard to case, so "table" adds nothing beside "Table". "td"
    // further down is new and ends up last in the file.
    EXPECT_EQ(dialog.findWhat()->count(), 2) << "table is in the list already";
    EXPECT_EQ(host.prompter.asked.back().text, "Search String not found.\r\n\r\nClose Dialog?");
    EXPECT_EQ(host.prompter.asked.back().title, "Find");
    EXPECT_EQ(host.prompter.asked.back().defaultButton, 1) << "No is the default";
    EXPECT_TRUE(dialog.fromTop()->isChecked());

    dialog.findWhat()->setEditText("td");
    dialog.FindNext();
    EXPECT_EQ(host.rich.SelStart(), 2) << "TD found with Match Case off";
    dialog.matchCase()->setChecked(true);
    // The hit just found moved the search past TD. Only a search from the top meets it again, so
    // that not finding it is due to Match Case.
    dialog.fromTop()->setChecked(true);
    host.prompter.Then(Answer::Yes);
    dialog.FindNext();
    EXPECT_EQ(host.prompter.asked.size(), 2u) << "with Match Case on td does not find TD";
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Yes closes the dialog";
  }
  // The dialog was closed by Yes and then destroyed, yet the host is asked for colours just once.
  EXPECT_EQ(host.coloured, 1) << "closing colours the document again";
  EXPECT_EQ(ReadBytes(DataFile("find.mru")), "Table\r\nspaced\r\ntd\r\n");
}

TEST(ReplaceDialog, ReplaceAndReplaceAll) {
  TempHome home;
  TestHost host;
  host.rich.document().SetText("TD td tdx");
  SearchDialog dialog(host, true, nullptr);
  dialog.findWhat()->setEditText("td");
  dialog.replaceWith()->setEditText("TH");
  // Whole Word would spare "tdx"; Replace All changes it all the same, and leaves "TD" alone
  // because its case differs.
  dialog.wholeWord()->setChecked(true);
  dialog.ReplaceAllText();
  EXPECT_EQ(host.rich.document().Text(), "TD TH THx") << "exact case, no whole words, whatever the boxes say";
  EXPECT_EQ(host.status, "2 replaced");
  host.rich.Undo();
  EXPECT_EQ(host.rich.document().Text(), "TD td tdx") << "one undo takes the whole change back";

  host.rich.document().SetText("TD td");
  host.rich.SetSelStart(0);
  host.rich.SetSelLength(2);
  dialog.wholeWord()->setChecked(false);
  dialog.fromTop()->setChecked(false);
  // Position 2 is the end of the selected "TD". With the box for the top cleared, the search after
  // the replacement goes on to the "td" at 3.
  host.search.position = 2;
  dialog.ReplaceOne();
  EXPECT_EQ(host.rich.document().Text(), "TH td") << "the selection matched ignoring case";
  EXPECT_EQ(host.rich.SelText(), "td") << "then the next match is selected";
  dialog.reject();
  // Both commands used "TH", and the list holds it once.
  EXPECT_EQ(ReadBytes(DataFile("replace.mru")), "TH\r\n");
}

TEST(FindNext, ContinuesTheLastSearch) {
  TempHome home;
  TestHost host;
  host.rich.document().SetText("ab ab");
  // With no query kept there is nothing to repeat: the call returns false and shows no message.
  EXPECT_FALSE(FindNextAgain(host)) << "nothing searched yet";
  EXPECT_TRUE(host.prompter.asked.empty());
  // The search resumes at 1, inside the first "ab", so the next hit is the one at 3.
  host.search = {1, "ab", false, false};
  EXPECT_TRUE(FindNextAgain(host));
  EXPECT_EQ(host.rich.SelStart(), 3);
  EXPECT_FALSE(FindNextAgain(host));
  // Without a dialog to close, the message is the bare sentence and asks nothing.
  EXPECT_EQ(host.prompter.Texts(), std::vector<std::string>{"Search String not found."});
  EXPECT_EQ(host.search.position, 0);
}

TEST(FindDialog, ALongRememberedTextKeepsTheDialogWithinTheScreen) {
  TempHome home;
  // One long entry in each list: a combo box that sized itself by its contents would stretch the
  // dialog past the screen.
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
  // The lists hold the same words in small letters. An editable combo box completes without regard
  // to case by default, and could put the listed spelling in place of the typed one.
  home.Write("find.mru", "td\r\n");
  home.Write("replace.mru", "th\r\n");
  TestHost host;
  host.rich.document().SetText("td TD");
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
    // Real key events, unlike setEditText, run the field's completion as a user's typing does.
    QTest::keyClicks(f.combo->lineEdit(), f.typed);
    EXPECT_EQ(f.combo->currentText(), f.typed);
  }
  dialog.matchCase()->setFocus();  // leaving the field finishes its edit
  for (const Field& f : fields) EXPECT_EQ(f.combo->currentText(), f.typed) << "left as typed";
  dialog.ReplaceAllText();
  // With Match Case on, only the "TD" at 3 is replaced. Had the field turned to "td", the first
  // word would have changed instead.
  EXPECT_EQ(host.rich.document().Text(), "td TH");
}

TEST(FindDialog, TheFirstEnterSearches) {
  TempHome home;
  home.Write("find.mru", "td\r\nother\r\n");
  TestHost host;
  host.rich.document().SetText("a td");
  host.rich.SetSelStart(2);
  host.rich.SetSelLength(2);
  SearchDialog dialog(host, false, nullptr);
  ShowActive(dialog);
  dialog.findWhat()->setFocus();
  QApplication::processEvents();  // entering the field selects its text
  ASSERT_EQ(dialog.findWhat()->currentText(), "td");
  // The selection is moved away from the hit first, so finding it at 2 again shows that Enter ran
  // a search.
  host.rich.SetSelStart(0);
  QTest::keyClick(dialog.findWhat()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(host.rich.SelStart(), 2) << "found at once";
  // The position is the end of the hit: 2 plus its 2 bytes.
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
  // The list opens in its own time, and a key sent before it is visible would not test the open
  // list.
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
  // Row 1 is "two", the middle entry, so a wrong row would show in the neighbours checked below.
  combo->view()->setCurrentIndex(combo->model()->index(1, 0));
  QTest::keyClick(combo->view(), Qt::Key_Delete);
  ASSERT_EQ(combo->count(), 2) << "in the list, Del removes the entry";
  EXPECT_EQ(combo->itemText(0), "one");
  EXPECT_EQ(combo->itemText(1), "three");
  combo->hidePopup();
  dialog.reject();
  // The removal reaches the file when the dialog closes. "yped" is not in it, since no search was
  // made with it.
  EXPECT_EQ(ReadBytes(DataFile("find.mru")), "one\r\nthree\r\n");
}

TEST(FindDialog, FocusDoesNotMoveTheFields) {
  TempHome home;
  TestHost host;
  for (bool replacing : {false, true}) {
    SearchDialog dialog(host, replacing, nullptr);
    ShowActive(dialog);
    // Focus starts on a control that is neither field, so the first geometry taken is that of a
    // field without focus.
    dialog.fromTop()->setFocus();
    QApplication::processEvents();
    for (QComboBox* combo : {dialog.findWhat(), dialog.replaceWith()}) {
      // The replace field may be null, so one loop serves both forms of the dialog.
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

TEST(FindDialog, MatchCaseOffFoldsEveryLetter) {
  TempHome home;
  TestHost host;
  // Folding changes lengths here: "STRASSE" is 7 bytes but selects the 8 bytes of "STRAẞE", and
  // "i" with a combining dot is 3 bytes but selects the 2 of "İ".
  const std::string text = "Le CAFÉ et la STRAẞE, İ";
  host.rich.document().SetText(text);
  SearchDialog dialog(host, false, nullptr);
  struct Case {
    const char* find;
    const char* selects;
  } cases[] = {{"café", "CAFÉ"}, {"straße", "STRAẞE"}, {"STRASSE", "STRAẞE"}, {"i̇", "İ"}};
  for (const Case& c : cases) {
    // Each hit clears the box. Without setting it again, "STRASSE" would start behind the word
    // that "straße" has just found.
    dialog.fromTop()->setChecked(true);
    dialog.findWhat()->setEditText(QString::fromUtf8(c.find));
    dialog.FindNext();
    EXPECT_EQ(host.rich.SelText(), c.selects) << c.find;
    EXPECT_EQ(host.rich.SelStart(), static_cast<int64_t>(text.find(c.selects))) << "a byte offset, as the editor counts";
    // The position comes from the length of the hit, not of the query: "STRAẞE" starts at 15 and
    // is 8 bytes long, so the search goes on at 23.
    EXPECT_EQ(host.search.position, host.rich.SelStart() + host.rich.SelLength());
  }
  EXPECT_TRUE(host.prompter.asked.empty());
}

TEST(ReplaceDialog, ReplaceIgnoresCaseByUnicodeAndGoesOnAfterTheReplacement) {
  TempHome home;
  TestHost host;
  host.rich.document().SetText("CAFÉ a café");
  SearchDialog dialog(host, true, nullptr);
  dialog.findWhat()->setEditText("café");
  dialog.replaceWith()->setEditText("café café");
  host.rich.SetSelStart(0);
  // Five bytes for four letters, as É takes two.
  host.rich.SetSelLength(5);
  dialog.fromTop()->setChecked(false);
  dialog.ReplaceOne();
  EXPECT_EQ(host.rich.document().Text(), "café café a café") << "CAFÉ is a hit with Match Case off";
  // The replacement is 11 bytes long and contains the searched word twice. Going on from byte 11
  // skips both and reaches the old "café" at 14.
  EXPECT_EQ(host.rich.SelStart(), 14) << "the next hit after the replacement, not inside it";
  host.prompter.Then(Answer::No);
  // This replaces the hit at 14 and searches only what follows it. The search does not wrap round
  // to the words inserted at the start, so it ends with the question.
  dialog.ReplaceOne();
  EXPECT_EQ(host.rich.document().Text(), "café café a café café");
  EXPECT_EQ(host.prompter.Texts(), std::vector<std::string>{"Search String not found.\r\n\r\nClose Dialog?"})
      << "no replacement is searched again";
}

TEST(ReplaceDialog, RegularExpressionsWithGroups) {
  TempHome home;
  TestHost host;
  // The third pair is empty, and \w+ needs at least one character, so it stays as it is through
  // every replacement below.
  const std::string before = "<b>one</b> <B>two</B> <b></b>";
  host.rich.document().SetText(before);
  SearchDialog dialog(host, true, nullptr);
  dialog.regex()->setChecked(true);
  dialog.findWhat()->setEditText("<b>(\\w+)</b>");
  dialog.replaceWith()->setEditText("<strong>\\1</strong>");
  dialog.FindNext();
  EXPECT_EQ(host.rich.SelText(), "<b>one</b>");
  EXPECT_TRUE(host.search.regex);
  // The selection left by FindNext is what gets replaced, with \1 giving "one" from inside it.
  dialog.ReplaceOne();
  EXPECT_EQ(host.rich.document().Text(), "<strong>one</strong> <B>two</B> <b></b>");
  EXPECT_EQ(host.rich.SelText(), "<B>two</B>") << "then the next hit, ignoring case";
  host.rich.Undo();
  EXPECT_EQ(host.rich.document().Text(), before) << "one step undoes the replacement";

  dialog.replaceWith()->setEditText("[\\1]\\n");
  dialog.ReplaceAllText();
  // Replace All with an expression follows the Match Case box, so "<B>" is replaced too, unlike in
  // a plain Replace All. The text has no line end of its own, and \n becomes CR LF.
  EXPECT_EQ(host.rich.document().Text(), "[one]\r\n [two]\r\n <b></b>");
  EXPECT_EQ(ReadBytes(DataFile("find.mru")), "") << "the lists are written when the dialog closes";
  dialog.reject();
  EXPECT_EQ(ReadBytes(DataFile("find.mru")), "<b>(\\w+)</b>\r\n");
  EXPECT_TRUE(host.prompter.asked.empty());
}

TEST(ReplaceDialog, BadExpressionsAndReplacementsSayWhy) {
  TempHome home;
  TestHost host;
  // The "td" serves the first rows. The 40 letters before a "b" serve "(a+)+$": the "$" fails
  // there, and the ways to split the run between the two pluses double with each letter, until the
  // matcher gives up.
  host.rich.document().SetText("td " + std::string(40, 'a') + "b");
  SearchDialog dialog(host, true, nullptr);
  dialog.regex()->setChecked(true);
  struct Case {
    const char* find;
    const char* replace;
    void (SearchDialog::*command)();
    const char* says;
  } cases[] = {
      {"(td", "", &SearchDialog::FindNext,
       "The regular expression is not valid: missing closing parenthesis (at the end)."},
      {"(td", "", &SearchDialog::ReplaceAllText,
       "The regular expression is not valid: missing closing parenthesis (at the end)."},
      {"(t)d", "\\2", &SearchDialog::ReplaceOne, "The replacement uses \\2, but the expression has only 1 group."},
      {"(a+)+$", "", &SearchDialog::FindNext, kTooComplexMessage},
      {"(a+)+$", "x", &SearchDialog::ReplaceAllText, kTooComplexMessage},
  };
  for (const Case& c : cases) {
    // Messages pile up over the rows, so they are cleared for the count and asked[0] to belong to
    // this one.
    host.prompter.Clear();
    const std::string text = host.rich.document().Text();
    dialog.findWhat()->setEditText(c.find);
    dialog.replaceWith()->setEditText(c.replace);
    (dialog.*c.command)();
    ASSERT_EQ(host.prompter.asked.size(), 1u) << c.find;
    EXPECT_EQ(host.prompter.asked[0].text, c.says);
    EXPECT_EQ(host.prompter.asked[0].title, "Replace");
    EXPECT_EQ(host.prompter.asked[0].icon, Icon::Exclamation);
    // Each command must refuse before it touches the text, Replace All included.
    EXPECT_EQ(host.rich.document().Text(), text) << "nothing changed";
  }
}

TEST(FindNext, AfterNotFoundStartsFromTheTop) {
  TempHome home;
  TestHost host;
  host.rich.document().SetText("ab ab");
  SearchDialog dialog(host, false, nullptr);
  dialog.findWhat()->setEditText("AB");
  host.prompter.Then(Answer::No).Then(Answer::No);
  // The clicks find 0, then 3, then nothing, so only the third asks.
  for (int i = 0; i < 3; ++i) dialog.FindNext();
  EXPECT_EQ(host.prompter.asked.size(), 1u);
  dialog.reject();
  EXPECT_TRUE(host.search.CanFindAgain()) << "Find Next stays on after a search that found nothing";
  EXPECT_TRUE(FindNextAgain(host));
  EXPECT_EQ(host.rich.SelStart(), 0) << "from the top";
  EXPECT_TRUE(FindNextAgain(host));
  EXPECT_EQ(host.rich.SelStart(), 3);
  // The failed search puts the position back to 0, which is why the same call succeeds right after
  // it.
  EXPECT_FALSE(FindNextAgain(host));
  EXPECT_TRUE(FindNextAgain(host));
  EXPECT_EQ(host.rich.SelStart(), 0) << "and again after the message";
}
