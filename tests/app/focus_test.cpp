// SPDX-License-Identifier: GPL-3.0-or-later
// Where the keyboard is after a page opens or a dialog closes: in the page, ready to type.
#include "tests/app/window_fixture.h"

#include "editor/site/base_folder_wizard.h"
#include "tests/support/when_shown.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

using FocusTest = WindowTest;

// Checks that the editor is the window's focus widget after a page opens, a page is read again, or
// a dialog or the first-run wizard closes. Prompts are answered from a queue filled beforehand,
// and dialogs by handlers registered before they appear. The cases share one window and run in
// order: the hand-over shows b.htm, File > Open returns to a.htm, and the last two need a.htm to
// be open.
TEST_F(FocusTest, ThePageHasTheKeyboardAfterEachOpenAndClosedDialog) {
  std::string a = home->Write("a.htm", "<p>a</p>");
  std::string b = home->Write("b.htm", "<p>b</p>");
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string shown;
  } cases[] = {
      {"a hand-over", [&] { window->Handover().HandleExecute(b); }, b},
      {"File > Open",
       [&] {
         prompter.ThenFile(a);
         window->Documents().FileOpen();
       },
       a},
      {"a reload on coming back",
       [&] {
         // Changes the open file behind the editor's back, so the check below finds a difference
         // and asks; Yes reads the page again.
         home->Write("a.htm", "<p>changed</p>");
         prompter.Then(Answer::Yes);
         window->Documents().CheckDocumentOnDisk();
       },
       a},
      {"Goto Line closed",
       [&] {
         WhenShown<QDialog>([](QDialog* dialog) { dialog->reject(); });
         window->ShowDeferredDialog(DeferredDialog::GotoLine);
         // Leaves time for the dialog to appear and be rejected before the focus is looked at.
         QTest::qWait(200);
       },
       a},
  };
  Start(a);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->rich()->setFocus();
    c.act();
    QApplication::processEvents();
    EXPECT_EQ(window->Documents().CurrentFile(), c.shown);
    // The window's own focus: the keyboard's whenever the window is active.
    QWidget* focus = window->focusWidget();
    EXPECT_EQ(focus, window->rich()) << (focus ? focus->metaObject()->className() : "nothing");
  }
}

TEST_F(FocusTest, ThePageHasTheKeyboardAfterTheFirstRunsWizard) {
  std::string a = home->Write("a.htm", "<p>a</p>");
  // The fixture otherwise turns the wizard down, so this must be set before Start.
  declineFirstRunWizard = false;
  prompter.onAsk = [this](const Message& m) {
    // Put at the front of the queue, so this question gets Yes whatever answers are already
    // waiting.
    if (m.text.rfind("Since this is your first time", 0) == 0) prompter.answers.push_front(Answer::Yes);
  };
  bool shown = false;
  std::string site = home->path() + "/site";
  std::filesystem::create_directories(site);
  // Registered before Start, because the wizard may already appear while the window starts.
  WhenShown<AddBaseFolderWizard>([&](AddBaseFolderWizard* wizard) {
    shown = true;
    wizard->siteNameField()->setText("My site");
    wizard->chosenField()->setText(QString::fromStdString(site));
    wizard->accept();
  });
  Start(a);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000)) << "the wizard was offered and shown";
  // The flag is set before the wizard is accepted, so this gives it time to close and hand the
  // focus back.
  QTest::qWait(100);
  EXPECT_EQ(window->focusWidget(), window->rich());
}
