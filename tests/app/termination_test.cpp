// SPDX-License-Identifier: GPL-3.0-or-later
// A termination request (SIGTERM, SIGHUP) while dialogs are open: they close as their
// Cancel would, then the window closes as its close button does. The signals themselves
// are sent to a real editor in instance_test.cpp and bare_x_test.cpp.
#include "tests/app/window_fixture.h"

#include "editor/app/options_dialog.h"
#include "editor/app/termination.h"
#include "editor/tags/custom_tag_editor.h"
#include "shared/event_pump.h"
#include "tests/support/hang_guard.h"
#include "tests/support/when_shown.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <utility>

using TerminationTest = WindowTest;

namespace {

bool HasTag(const CustomTagList& list, const std::string& name) {
  for (const CustomTag& tag : list.tags)
    if (tag.name == name) return true;
  return false;
}

}  // namespace

// The Custom Tag Editor changes the tags at once and puts them back on Cancel: a tag added
// but never confirmed must not be saved at exit. The unsaved page is asked about once no
// dialog is open any more; Cancel there keeps the editor running.
TEST_F(TerminationTest, OpenDialogsCancelThenTheWindowClosesAsItsCloseButtonDoes) {
  HangGuard guard;  // a dialog left open waits for good
  for (Answer answer : {Answer::Cancel, Answer::No}) {
    SCOPED_TRACE(answer == Answer::No ? "No" : "Cancel");
    TearDown();
    SetUp();
    prompter.onAsk = nullptr;  // the last round's hook points into that round's locals
    std::string page = home->Write("page.htm", "<p>mine</p>\n");
    Start(page);
    bool unloaded = false;
    QObject::connect(window.get(), &MainWindow::Unloaded, [&] { unloaded = true; });
    window->rich()->document().SetText("<p>edited</p>");
    TerminationRequests termination(window.get(), [this] { return window->Frame().Closing(); });

    QWidget* openWhenAsked = nullptr;
    prompter.onAsk = [&](const Message&) { openWhenAsked = QApplication::activeModalWidget(); };
    prompter.Then(answer);
    WhenShown<CustomTagEditor>([&](CustomTagEditor* editor) {
      editor->nameField()->setText("unconfirmed");
      editor->AddOrUpdate();
      ASSERT_TRUE(HasTag(CustomTags(), "unconfirmed"));
      termination.Request();
    });
    window->ShowDeferredDialog(DeferredDialog::CustomTagEditor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.asked.empty() && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save Changes to page.htm?"});
    EXPECT_EQ(openWhenAsked, nullptr) << "the dialog had closed before the question";
    EXPECT_FALSE(HasTag(CustomTags(), "unconfirmed")) << "closed as its Cancel would";
    QTest::qWait(50);
    EXPECT_EQ(ReadBytes(page), "<p>mine</p>\n");
    if (answer == Answer::Cancel) {
      EXPECT_FALSE(unloaded);
      EXPECT_TRUE(window->isVisible()) << "Cancel keeps the editor running";
      EXPECT_FALSE(window->Frame().Busy());
      continue;
    }
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadBytes(CustomTagsFile()).find("unconfirmed"), std::string::npos);
  }
}

// A dialog opened from a dialog, and one that the code after a cancelled dialog opens next,
// close too.
TEST_F(TerminationTest, NestedDialogsAndTheNextDialogCloseToo) {
  HangGuard guard;
  Start();
  bool unloaded = false;
  QObject::connect(window.get(), &MainWindow::Unloaded, [&] { unloaded = true; });
  TerminationRequests termination(window.get(), [this] { return window->Frame().Closing(); });
  int innerResult = -1, nextResult = -1;
  WhenShown<OptionsDialog>([&](OptionsDialog* options) {
    QTimer::singleShot(0, options, [&, options] {
      QDialog inner(options);
      WhenShown<QDialog>([&](QDialog*) { termination.Request(); }, "inner");
      inner.setObjectName("inner");
      innerResult = inner.exec();
      // Code that goes on after its dialog was cancelled and opens the next one.
      QDialog next(window.get());
      nextResult = next.exec();
    });
  });
  window->ShowDeferredDialog(DeferredDialog::Options);
  ASSERT_TRUE(QTest::qWaitFor([&] { return unloaded; }, 10000));
  EXPECT_EQ(innerResult, QDialog::Rejected);
  EXPECT_EQ(nextResult, QDialog::Rejected);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(window->isVisible());
}

// The request comes in the events let run just before a dialog opens: the window closes and
// the dialog never opens, where it would keep the editor running with no window.
TEST_F(TerminationTest, ARequestJustBeforeADialogOpensClosesTheWindow) {
  HangGuard guard;
  Start();
  bool unloaded = false;
  QObject::connect(window.get(), &MainWindow::Unloaded, [&] { unloaded = true; });
  TerminationRequests termination(window.get(), [this] { return window->Frame().Closing(); });
  bool requested = false;
  SetEventPump([&] {
    if (!std::exchange(requested, true)) termination.Request();
  });
  bool opened = false;
  WhenShown<QDialog>([&](QDialog* dialog) {
    opened = true;
    dialog->reject();
  });
  window->ShowDeferredDialog(DeferredDialog::GotoLine);
  EXPECT_TRUE(QTest::qWaitFor([&] { return unloaded; }, 10000));
  QTest::qWait(50);
  SetEventPump(nullptr);
  EXPECT_TRUE(requested);
  EXPECT_FALSE(opened) << "no dialog after the window closed";
  EXPECT_FALSE(window->isVisible());
}

TEST_F(TerminationTest, AnOpenMenuCloses) {
  HangGuard guard;
  Start();
  bool unloaded = false;
  QObject::connect(window.get(), &MainWindow::Unloaded, [&] { unloaded = true; });
  TerminationRequests termination(window.get(), [this] { return window->Frame().Closing(); });
  QTimer::singleShot(0, window.get(), [&] {
    WhenShown<QMenu>([&](QMenu*) { termination.Request(); });
    window->Menu("mnuFile")->exec(window->mapToGlobal(QPoint(10, 10)));
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return unloaded; }, 10000));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
