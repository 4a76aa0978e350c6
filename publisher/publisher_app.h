// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publisher_session.h"
#include "publisher/upload_window.h"

#include <QByteArray>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class InstanceServer;
class Prompter;
class PublishWindow;

// Start-up of the publisher's window modes and its answers to the editor.
class PublisherApp {
 public:
  explicit PublisherApp(Prompter& prompter);
  ~PublisherApp();

  // Runs the start-up for the command-line text (the arguments joined by blanks). False
  // when the process is to end at once, with exitCode().
  bool Start(const std::string& commandLine);
  int exitCode() const { return exitCode_; }

  // Ends the process; by default the application's event loop is left.
  std::function<void(int code)> endProcess;
  // Set before Start: queue what a sync would send once the window is up (/b --changed),
  // and how many connections send at once (0: the stored setting).
  bool queueChangedAtStart = false;
  int connections = 0;

  PublisherSession& session() { return session_; }
  PublishWindow* window() const { return window_.get(); }
  UploadWindow* upload() const { return upload_.data(); }
  void StartUpload();

  // The editor's questions on the publisher's channel: "windows" and "close".
  QByteArray Answer(const QByteArray& command);

 private:
  bool Refuse(const std::string& text, int exitCode);
  bool QuickPublish(const struct HandOff& handOff);
  void End(int code);

  Prompter& prompter_;
  PublisherSession session_;
  std::unique_ptr<InstanceServer> server_;
  std::unique_ptr<PublishWindow> window_;
  QPointer<UploadWindow> upload_;
  int exitCode_ = 0;
};

// Splits the command line into the switch (lower case) and its argument (trimmed; the
// argument keeps its letter case, which names another file here).
void SplitCommandLine(const std::string& commandLine, std::string& launchSwitch, std::string& argument);
