// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

class Prompter;
class QWidget;

// Dialogs opened after the menu that asked for them has closed.
enum class DeferredDialog { None, Options, About, GotoLine, AddBaseFolder, Find, Replace,
                            PageBuilder, ImageBuilder, FontBuilder, CustomTagEditor, BaseFolderProperties };

// What a command group needs of the main window, and no more: the owner of its dialogs and
// the questions it asks, the caption, the status bar's panels, the file toolbar's Save and
// clipboard buttons, dialogs run once the menu that asked for them has closed, and the
// window's state (starting or closing: busy; gone once it has unloaded).
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  virtual QWidget* Owner() = 0;
  virtual Prompter& Prompts() = 0;

  virtual void SetCaption(const std::string& caption) = 0;
  // Panel 1 shows messages (repainted at once), 2 the caret's line, 3 the format at it.
  virtual void SetStatus(const std::string& text, int panel = 1) = 0;
  virtual bool SaveEnabled() const = 0;
  virtual void SetSaveEnabled(bool on) = 0;
  // Cut, Copy and Delete, enabled while something is selected.
  virtual void SetClipboardButtons(bool on) = 0;

  // Runs `dialog` a moment later, once the menu that asked for it has closed; a later
  // request takes the place of one still waiting.
  virtual void Defer(std::function<void()> dialog) = 0;

  // Set while the window loads and while it closes: the handlers of keys, clicks and
  // toolbars do nothing meanwhile.
  virtual bool Busy() const = 0;
  // The window's first activation has run (the document of the command line is open).
  virtual bool Started() const = 0;
  // A close is asking its questions.
  virtual bool Closing() const = 0;
  // The window has unloaded: nothing more is shown on it.
  virtual bool Gone() const = 0;
};
