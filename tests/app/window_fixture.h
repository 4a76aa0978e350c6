#pragma once
#include "editor/app/main_window.h"
#include "editor/app/startup.h"
#include "platform/rich_edit.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QApplication>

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
    window->FirstActivation();
    QApplication::processEvents();
    return *window;
  }

  // Closes as the user's close request does; true when the window agreed to close.
  bool Close() {
    bool closed = window->close();
    QApplication::processEvents();
    return closed;
  }

  std::string Text() const { return window->rich()->Text(); }
  std::string Caption() const { return window->windowTitle().toStdString(); }

  std::unique_ptr<TempHome> home;
  ScriptedPrompter prompter;
  std::unique_ptr<MainWindow> window;
};
