#include "editor/find/find_dialogs.h"

#include "platform/rich_edit.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class TestHost : public FindHost {
 public:
  RichEdit& Editor() override { return rich; }
  Prompter& Prompts() override { return prompter; }
  SearchState& Search() override { return search; }
  void ShowPlain() override { ++plain; }
  void ShowColoured() override { ++coloured; }

  RichEdit rich;
  ScriptedPrompter prompter;
  SearchState search;
  int plain = 0, coloured = 0;
};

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
