// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/builder_commands.h"
#include "editor/app/document_commands.h"
#include "editor/app/edit_commands.h"
#include "editor/app/find_commands.h"
#include "editor/app/handovers.h"
#include "editor/app/main_window.h"
#include "editor/app/pane_widgets.h"
#include "editor/app/site_commands.h"
#include "editor/app/tag_help_tips.h"
#include "editor/app/view_commands.h"
#include "editor/app/window_frame.h"
#include "editor/colour/editor_colouring.h"
#include "editor/app/startup.h"
#include "editor/view/rich_edit.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// A main window as the user gets it, on a fresh store in a temporary folder, its
// questions answered by a script.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { home = std::make_unique<TempHome>(); }
  void TearDown() override {
    window.reset();
    home.reset();
  }

  MainWindow& Start(const std::string& commandLine = "") {
    window = std::make_unique<MainWindow>(prompter, commandLine, SecondsSinceMidnight());
    window->show();
    // A fresh store is a first run, which offers the base-folder wizard. The offer is
    // declined here and left out of the record, so that each test sees its own questions;
    // tests of the offer clear `declineFirstRunWizard`.
    auto earlier = prompter.onAsk;
    auto isOffer = [](const Message& m) { return m.text.rfind("Since this is your first time running Tamberly", 0) == 0; };
    if (declineFirstRunWizard)
      prompter.onAsk = [this, earlier, isOffer](const Message& m) {
        if (isOffer(m)) prompter.answers.push_front(Answer::No);
        if (earlier) earlier(m);
      };
    window->FirstActivation();
    prompter.onAsk = earlier;
    if (declineFirstRunWizard) std::erase_if(prompter.asked, isOffer);
    QApplication::processEvents();
    return *window;
  }

  // Closes as the user's close request does; true when the window agreed to close.
  bool Close() {
    bool closed = window->close();
    QApplication::processEvents();
    return closed;
  }

  std::string Text() const { return window->rich()->document().Text(); }
  std::string Caption() const { return window->windowTitle().toStdString(); }

  std::unique_ptr<TempHome> home;
  ScriptedPrompter prompter;
  bool declineFirstRunWizard = true;
  std::unique_ptr<MainWindow> window;
};
