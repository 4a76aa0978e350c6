// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/command_line.h"
#include "publisher/hand_off.h"
#include "publisher/publish_profile.h"
#include "publisher/upload_run.h"
#include "shared/prompter.h"

#include <streambuf>
#include <string>

// What the runs without a window (/u, --sync) share: progress as lines, messages and
// questions on standard error, and where the connection comes from.

// Progress on `out`: each status line once, the file lines of each entry.
class ConsoleView : public UploadView {
 public:
  explicit ConsoleView(std::ostream& out) : out_(out) {}
  void SetStatus(const std::string& text) override;
  void SetLocalLine(const std::string& text) override;
  void SetRemoteLine(const std::string& text) override;
  void SetProgress(int) override {}
  void SetSending(const std::string&, int, int) override {}
  bool Unattended() const override { return true; }

 private:
  std::ostream& out_;
  std::string last_;
};

// Every message goes to standard error. A question takes the answer its option gives
// (--create-dirs: make the missing remote folder), else the one that changes nothing,
// and the answer is printed below it, so that a log shows what was decided.
class BatchPrompter : public ConsolePrompter {
 public:
  explicit BatchPrompter(const PublishCommandLine& commandLine) : commandLine_(commandLine) {}
  Answer Ask(const Message& message) override;

 private:
  const PublishCommandLine& commandLine_;
};

// The connection of the site in profile.baseDir: the editor's base folder of that
// directory, else the hand-off file, which is removed in either case as it holds a
// password. A password kept in the desktop keyring is asked for there when a session bus
// and an unlocked keyring are at hand; the store's own value serves a site that was
// last saved where there was no keyring. NoSite when neither names a server, NoPassword
// when the keyring did not give the password; each with its message.
SiteConnection FindConnection(PublishProfile& profile, Prompter& prompter);

// What the command line says of the transport: connections (--parallel, else the stored
// setting) and --limit-rate.
void ApplyRunOptions(const PublishCommandLine& commandLine, PublishProfile& profile);

// Puts the time (UTC, "2027-01-02T11:26:12Z ") before every line written through it to
// `target`, so that a log of nightly runs says when each thing happened.
class TimestampedLines : public std::streambuf {
 public:
  explicit TimestampedLines(std::streambuf* target) : target_(target) {}

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* text, std::streamsize n) override;
  int sync() override { return target_->pubsync(); }

 private:
  bool Stamp();
  std::streambuf* target_;
  bool lineStart_ = true;
};

// How many connections send at once: the stored setting of both the window and the
// runs without one (4 unless changed); `--parallel` overrides it for a run.
int StoredConnections();
void StoreConnections(int connections);
