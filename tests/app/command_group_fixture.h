// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/document_commands.h"
#include "editor/app/document_journal.h"
#include "editor/app/settings.h"
#include "editor/app/window_host.h"
#include "editor/colour/color_scheme.h"
#include "editor/colour/editor_colouring.h"
#include "editor/document/document.h"
#include "editor/view/rich_edit.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The window as a command group sees it, and no more: an owner for its dialogs, scripted
// answers, and what the group shows (caption, status panels, the Save and clipboard buttons)
// kept for the test to read. Deferred dialogs run at once.
class GroupHost : public WindowHost, public ColouringHost {
 public:
  QWidget* Owner() override { return &owner; }
  Prompter& Prompts() override { return prompter; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStatus(const std::string& text, int panel) override { status[std::clamp(panel, 1, 3) - 1] = text; }
  bool SaveEnabled() const override { return saveEnabled; }
  void SetSaveEnabled(bool on) override { saveEnabled = on; }
  void SetClipboardButtons(bool on) override { clipboardButtons = on; }
  void Defer(std::function<void()> dialog) override { dialog(); }
  bool Busy() const override { return false; }
  bool Started() const override { return true; }
  bool Closing() const override { return false; }
  bool Gone() const override { return false; }

  ColorCodeOptions ColourSettings() const override { return {settings.fontname, settings.fontsize, settings.ColorText}; }
  void SetColourSettings(const ColorCodeOptions&) override {}
  ColorScheme& Scheme() override { return scheme; }
  void ShowStatus(const std::string& text) override { status[0] = text; }
  void ShowProgressBar(int, bool) override {}

  QWidget owner;
  ScriptedPrompter prompter;
  Settings settings;
  ColorScheme scheme = DefaultColorScheme();
  std::string caption;
  std::string status[3];
  bool saveEnabled = false;
  bool clipboardButtons = false;
};

// The document commands over a real document and view, on a fresh store in a temporary
// folder, without the main window.
class DocumentGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::make_unique<TempHome>();
    view = std::make_unique<RichEdit>(document, &host.owner);
    colouring = std::make_unique<EditorColouring>(document, *view, host);
    journal = std::make_unique<DocumentJournal>(host, document, *view);
    documents = std::make_unique<DocumentCommands>(host, host.settings, document, *view, *colouring, *journal);
  }
  void TearDown() override {
    documents.reset();
    journal.reset();
    colouring.reset();
    view.reset();
    home.reset();
  }

  std::unique_ptr<TempHome> home;
  GroupHost host;
  Document document;
  std::unique_ptr<RichEdit> view;
  std::unique_ptr<EditorColouring> colouring;
  std::unique_ptr<DocumentJournal> journal;
  std::unique_ptr<DocumentCommands> documents;
};
