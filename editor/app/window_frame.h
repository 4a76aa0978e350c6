// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/window_host.h"
#include "editor/colour/editor_colouring.h"

#include <QString>

#include <functional>
#include <string>

class FileFormatPanel;
class QLabel;
class QMainWindow;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolButton;
class QWidget;
struct Settings;
class ToolbarFrame;

// The main window's frame as the command groups see it (WindowHost): the caption, the status
// bar with its three panels and the colour engine's progress bar, the file toolbar's buttons,
// the timer of the deferred dialogs, and the window's state. It also gives the colouring the
// settings and the scheme (ColouringHost).
class WindowFrame : public WindowHost, public ColouringHost {
 public:
  // The status bar and the progress bar are made in `form`.
  WindowFrame(QMainWindow& window, QWidget* form, Prompter& prompter, Settings& settings, ColorScheme& scheme);
  ~WindowFrame() override;

  // The file toolbar, once it is built.
  void SetFileToolbar(ToolbarFrame* toolbar) { fileToolbar_ = toolbar; }
  // What runs each deferred dialog: `before` first (the tip window goes), `after` last (the
  // keyboard back to the page).
  void SetDeferredFrame(std::function<void()> before, std::function<void()> after);

  QStatusBar* status() const { return status_; }
  QLabel* Panel(int panel) const { return panels_[panel - 1]; }
  // The encoding and line ends of the document's file, at the status bar's right end.
  FileFormatPanel* FileFormat() const { return fileFormat_; }
  QProgressBar* progressBar() const { return progBar_; }
  QString StatusText(int panel) const;
  // A toolbar button's hint in panel 1 while the pointer is over it.
  void ShowHint(const QString& hint);
  QToolButton* FileButton(int index) const;
  // Runs the waiting deferred dialog now (what the timer's tick does).
  void RunDeferred();

  void SetBusy(bool busy) { busy_ = busy; }
  void SetStarted() { started_ = true; }
  void SetClosing(bool closing) { closing_ = closing; }
  void SetGone() { gone_ = true; }

  // WindowHost
  QWidget* Owner() override;
  Prompter& Prompts() override { return prompter_; }
  void SetCaption(const std::string& caption) override;
  void SetStatus(const std::string& text, int panel = 1) override;
  bool SaveEnabled() const override;
  void SetSaveEnabled(bool on) override;
  void SetClipboardButtons(bool on) override;
  void Defer(std::function<void()> dialog) override;
  bool Busy() const override { return busy_; }
  bool Started() const override { return started_; }
  bool Closing() const override { return closing_; }
  bool Gone() const override { return gone_; }

  // ColouringHost
  ColorCodeOptions ColourSettings() const override;
  void SetColourSettings(const ColorCodeOptions& options) override;
  ColorScheme& Scheme() override { return scheme_; }
  void ShowStatus(const std::string& text) override;
  void ShowProgressBar(int value, bool visible) override;

 private:
  QMainWindow& window_;
  Prompter& prompter_;
  Settings& settings_;
  ColorScheme& scheme_;
  QStatusBar* status_ = nullptr;
  QLabel* panels_[3] = {nullptr, nullptr, nullptr};
  FileFormatPanel* fileFormat_ = nullptr;
  QProgressBar* progBar_ = nullptr;
  ToolbarFrame* fileToolbar_ = nullptr;
  QTimer* deferTimer_ = nullptr;  // Timer1
  std::function<void()> deferred_, beforeDeferred_, afterDeferred_;
  bool busy_ = false, started_ = false, closing_ = false, gone_ = false;
};
