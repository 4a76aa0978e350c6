// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publisher_app.h"

#include "platform/ftp_client.h"
#include "platform/publisher_channel.h"
#include "platform/secret_store.h"
#include "platform/single_instance.h"
#include "publisher/command_line.h"
#include "publisher/console_run.h"
#include "publisher/hand_off.h"
#include "publisher/publish_window.h"
#include "publisher/upload_window.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"
#include "shared/translation.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>

namespace {

// True when the network functions can be set up; no server is asked.
bool InternetAvailable() {
  CURL* probe = curl_easy_init();
  if (!probe) return false;
  curl_easy_cleanup(probe);
  return true;
}

constexpr const char* kOffline =
    TR_MARK("PublisherApp", "OffLine mode detected. Please connect to a valid PPP(OK) server and try again.");

}  // namespace

// Cuts at the first blank only, so a path holding blanks stays whole: " /B /home/Me/My Site "
// gives "/b" and "/home/Me/My Site". Without a blank the whole text is the switch and the argument
// is empty.
void SplitCommandLine(const std::string& commandLine, std::string& launchSwitch, std::string& argument) {
  std::string text = Trim(commandLine);
  size_t space = text.find(' ');
  launchSwitch = LowerCase(text.substr(0, space));
  argument = space == std::string::npos ? std::string() : Trim(text.substr(space + 1));
}

PublisherApp::PublisherApp(Prompter& prompter) : prompter_(prompter), session_(prompter) {
  // The exit is queued as an event because QCoreApplication::exit does nothing before the event
  // loop runs, and End may be called while Start is still at work.
  endProcess = [](int code) { QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); }); };
}

PublisherApp::~PublisherApp() {
  // The upload window goes first: its callbacks use window_, and it works on session_. The hooks
  // are a bare pointer, so they are cleared before the members are destroyed.
  delete upload_.data();
  session_.SetHooks(nullptr);
}

// The result is always false, so that a start-up step can tell the user, set the exit code and
// leave in one return statement. endProcess is not called here: the false result of Start is what
// ends the process.
bool PublisherApp::Refuse(const std::string& text, int exitCode) {
  prompter_.Ask({text, Tr("PublisherApp", "Publisher"), Buttons::Ok, Icon::Critical, 0});
  exitCode_ = exitCode;
  return false;
}

void PublisherApp::End(int code) {
  exitCode_ = code;
  if (endProcess) endProcess(code);
}

bool PublisherApp::Start(const std::string& commandLine) {
  // Listening comes before the hand-off file is read, so a second instance is refused without
  // touching a file meant for the first. From here on Answer may be called while no window exists
  // yet.
  server_ = std::make_unique<InstanceServer>(kPublisherChannel, [this](const QByteArray& c) { return Answer(c); });
  if (!server_->Listen())
    return Refuse(Tr("PublisherApp", "Only one instance of the publisher can run at a time."), kExitFileFailed);

  const std::string handOffPath = HandOffPath();
  HandOff handOff = ReadHandOff(handOffPath);
  ApplyConnection(handOff, session_.profile);
  std::string problem;
  // A missing password is only told; the start goes on with the connection as it is.
  if (PasswordOfHandOff(handOff, session_.profile, DesktopKeyring(), true, problem) == SiteConnection::NoPassword)
    prompter_.Ask({problem, "Publisher", Buttons::Ok, Icon::Exclamation, 0});

  std::string launchSwitch, argument;
  SplitCommandLine(commandLine, launchSwitch, argument);
  session_.profile.launchMode = launchSwitch;
  // Zero or a negative count falls back to the stored setting.
  session_.profile.connections = connections > 0 ? connections : StoredConnections();
  if (launchSwitch == "/q") return QuickPublish(handOff);
  if (launchSwitch == "/l") {
    if (!FileExists(argument))
      return Refuse(Fill(Tr("PublisherApp", "The profile %1 does not exist!"), {argument}), kExitBadRequest);
    // Only a starting value: LoadProfile puts the profile's own base folder in its place, but
    // returns before that when the file has no version entry.
    session_.profile.SetBaseDir(ExecutableFolder());
    window_ = std::make_unique<PublishWindow>(session_, false);
  } else if (launchSwitch == "/b") {
    session_.profile.SetBaseDir(argument);
    // Started by hand, nothing was handed over: the base folder knows its site.
    if (session_.profile.host.empty()) session_.ConnectionOfBaseFolder();
    window_ = std::make_unique<PublishWindow>(session_, false);
  } else {
    return Refuse(Tr("CommandLine", kOnlyFromProfileOrEditor), kExitBadRequest);
  }
  window_->startUpload = [this] { StartUpload(); };
  window_->onClosed = [this] { End(0); };
  if (launchSwitch == "/l") session_.LoadProfile(argument);
  window_->show();
  // Removed only once the window is up. Each refusal above returns earlier and leaves the hand-off
  // file where it was.
  RemoveHandOff(handOffPath);
  if (queueChangedAtStart) window_->QueueChangedFiles();
  return true;
}

bool PublisherApp::QuickPublish(const HandOff& handOff) {
  session_.profile.SetBaseDir(handOff.baseDir);
  window_ = std::make_unique<PublishWindow>(session_, true);
  window_->startUpload = [this] { StartUpload(); };
  window_->onClosed = [this] { End(0); };
  // The hand-off file keeps the letter case of its paths: they name the files.
  session_.QueueFiles(handOff.files, false);
  // Empty entries are counted but name nothing. With the files "a", "" and "b" and missing at 2,
  // named is 3 - 1 = 2, and the message says that 5 files are counted but only 2 named.
  int64_t named = static_cast<int64_t>(handOff.files.size()) -
                  std::count(handOff.files.begin(), handOff.files.end(), std::string());
  if (handOff.missing > 0 || named < static_cast<int64_t>(handOff.files.size()))
    prompter_.Ask({Fill(Tr("PublisherApp", "The hand-off file counts %1 files but names only %2 of them."),
                        {std::to_string(handOff.missing + static_cast<int64_t>(handOff.files.size())),
                         std::to_string(named)}),
                   Tr("PublisherApp", "Publisher"), Buttons::Ok, Icon::Exclamation, 0});
  // Checked here although StartUpload checks too: at this point the process can still end with its
  // own exit code and keep the hand-off file, whereas StartUpload would bring up the main window.
  if (!InternetAvailable()) return Refuse(Tr("PublisherApp", kOffline), kExitNoConnection);
  RemoveHandOff(HandOffPath());
  StartUpload();
  return true;
}

void PublisherApp::StartUpload() {
  // upload_ is a QPointer and turns null by itself when the window is destroyed, so this blocks a
  // second upload only while one exists.
  if (upload_) return;
  if (!InternetAvailable()) {
    prompter_.Ask({Tr("PublisherApp", kOffline), Tr("PublisherApp", "Publisher"), Buttons::Ok, Icon::Critical, 0});
    window_->ShowAgain();
    return;
  }
  upload_ = new UploadWindow(session_, TheFtpConnection(), window_.get());
  upload_->showMainWindow = [this] { window_->ShowAgain(); };
  upload_->endProcess = [this] { End(0); };
  upload_->show();
}

QByteArray PublisherApp::Answer(const QByteArray& command) {
  if (command == "windows") {
    QStringList captions;
    // The captions are the editor's to read, in English whatever the window shows.
    EnglishTexts english;
    if (window_ && window_->isVisible()) captions << QString::fromStdString(session_.Caption());
    // The editor knows the progress window by this caption, minimised or not.
    if (upload_ && upload_->isVisible()) captions << "Uploading..";
    return captions.join('\n').toUtf8();
  }
  if (command == "close") {
    // The answer goes back first: closing may ask whether to save the profile.
    QTimer::singleShot(0, qApp, [this] {
      // Cancel may or may not destroy the upload window at once, so upload_ is tested again
      // afterwards. If it is still there, the main window is closed from its destroyed signal,
      // never while the upload window lives.
      if (upload_) upload_->Cancel();
      if (window_ && !upload_) window_->close();
      else if (window_) QObject::connect(upload_.data(), &QObject::destroyed, qApp, [this] {
        if (window_) window_->close();
      });
    });
    return "ok";
  }
  // An unknown command gets an empty answer.
  return {};
}
