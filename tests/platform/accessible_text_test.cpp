// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of a control: the words of its caption and of its hint.
#include "platform/accessible_text.h"

#include <QPushButton>

#include <gtest/gtest.h>

// Turns captions and hints into plain words and then checks that a button receives both. Captions
// lose their outer blanks, trailing dots or colon and the single & that marks a shortcut, while &&
// stays as one &.
TEST(AccessibleText, CaptionsAndHintsBecomePlainWords) {
  struct Case {
    const char* caption;
    const char* name;
  } captions[] = {
      {"&Upload Files..", "Upload Files"}, {"Local Filename:", "Local Filename"}, {"Save && &Close", "Save & Close"},
      {"E&xit", "Exit"},  {"Properties...", "Properties"},  {"  &OK  ", "OK"},
      {"Dateien &hochladen..", "Dateien hochladen"},  {"", ""},
  };
  for (const auto& c : captions) EXPECT_EQ(PlainCaption(c.caption).toStdString(), c.name) << c.caption;
  EXPECT_EQ(PlainHint("<b>Bold</b> (Ctrl+B)<br>wraps the selection").toStdString(), "Bold (Ctrl+B) wraps the selection");
  // Angle brackets alone do not make markup: <as> is kept, whereas <b> is dropped and <br> becomes
  // a blank.
  EXPECT_EQ(PlainHint("Sends the file <as> text").toStdString(), "Sends the file <as> text");
  EXPECT_EQ(PlainHint("1 < 2 & 3").toStdString(), "1 < 2 & 3");

  QPushButton button("&Cancel");
  // The caption is passed with its & still in it, so the cleaning has to happen inside the call.
  SetAccessibleText(&button, button.text(), "<i>Stops</i> the upload");
  EXPECT_EQ(button.accessibleName().toStdString(), "Cancel");
  EXPECT_EQ(button.accessibleDescription().toStdString(), "Stops the upload");
}
