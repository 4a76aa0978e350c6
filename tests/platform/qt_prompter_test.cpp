// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/support/when_shown.h"

#include <gtest/gtest.h>

// Turns filter strings into the form Qt's file dialogs take, and drives real message boxes to see
// what they show and which answer comes back. Ask blocks until its box closes, so the tests
// arrange the click beforehand and it happens inside that call. What the box showed is copied into
// locals while it is open and compared after Ask returns.
TEST(QtPrompter, FiltersInTheDialogsForm) {
  // The input alternates names and patterns, split at "|". A pattern already in the name gives way
  // to the full list, and "*.*" becomes "*", since as a wildcard it would pass over names without
  // a dot.
  EXPECT_EQ(QtFileFilters("HTML Files (*.htm)|*.htm;*.html|All Files (*.*)|*.*"),
            (QStringList{"HTML Files (*.htm *.html)", "All Files (*)"}));
  EXPECT_EQ(QtFileFilters("Images|*.gif;*.jpg"), (QStringList{"Images (*.gif *.jpg)"}));
  EXPECT_TRUE(QtFileFilters("").isEmpty());
}

TEST(QtPrompter, ShowsTheMessageAndReturnsTheClickedButton) {
  QtPrompter prompter;
  QString seenText, seenTitle;
  // Scheduled before Ask, whose event loop lets the timer fire. Without the click, Ask would wait
  // for a user.
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      seenText = box->text();
      seenTitle = box->windowTitle();
      // The 1 passed to Ask below counts buttons from zero: Yes is 0, No is 1.
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
      box->button(QMessageBox::Cancel)->click();
    }
  });
  Answer answer = prompter.Ask({"Save changes?", "Tamberly", Buttons::YesNoCancel, Icon::Question, 1});
  EXPECT_EQ(answer, Answer::Cancel);
  EXPECT_EQ(seenText, "Save changes?");
  EXPECT_EQ(seenTitle, "Tamberly");
}

TEST(QtPrompter, TextsThatLookLikeMarkupShowAsTheyAre) {
  QtPrompter prompter;
  // Starts with a value the test does not expect, so a callback that never ran fails the check
  // too.
  Qt::TextFormat format = Qt::RichText;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    format = box->textFormat();
    box->button(QMessageBox::Ok)->click();
  });
  prompter.Ask({"Could not open /web/<b>new</b>.htm, the file does not exist.", "Tamberly", Buttons::Ok,
                Icon::Critical, 0});
  EXPECT_EQ(format, Qt::PlainText) << "a file name with tags in it is a file name";
}

TEST(QtPrompter, YesToAllIsAButtonOfItsOwn) {
  QtPrompter prompter;
  QStringList buttons;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    for (QAbstractButton* b : box->buttons()) buttons << box->buttonText(box->standardButton(b));
    // Escape has to mean Cancel, so that dismissing the box replaces nothing.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    box->button(QMessageBox::YesToAll)->click();
  });
  Answer answer = prompter.Ask({"Replace in a.htm?", "Find in Site", Buttons::YesToAllNoCancel, Icon::Question, 0});
  EXPECT_EQ(answer, Answer::YesToAll);
  EXPECT_EQ(buttons.size(), 4);
}
