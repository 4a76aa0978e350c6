// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/translation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What publish was asked to do on its command line: the editor's switches ("/b FOLDER",
// "/q", "/l PROFILE", "/u PROFILE") or their long forms, the window-less sync, help and
// the version. Options may come in any order.
struct PublishCommandLine {
  enum class Action { Window, Upload, Sync, Help, Version, Error };
  Action action = Action::Window;
  // Window: "/b", "/q", "/l", or whatever else came first (the start-up refuses it).
  std::string launchSwitch;
  // The folder of /b and --sync, the profile of /l and /u; what follows a switch, the
  // words joined by blanks as the editor's start always took them.
  std::string argument;
  bool createDirs = false;        // /u, --sync: make a missing remote folder
  bool acceptNewHostKey = false;  // /u, --sync: trust an SFTP server's key not yet known
  bool dryRun = false;            // --sync
  bool deleteRemoved = false;     // --sync
  bool queueChanged = false;      // /b: queue what a sync would send once the window is up
  int parallel = 0;               // connections; 0 for the stored setting
  std::vector<std::string> excludes;  // /u, --sync: --exclude PATTERN, in their order
  int64_t maxDelete = -1;         // --sync --delete: --max-delete N, -1 when not given
  int64_t limitRate = 0;          // /u, --sync: bytes a second over all connections; 0 for none
  bool acceptNewCertificate = false;  // /u, --sync: trust an FTPS certificate not kept yet
  std::string text;               // Help, Version, Error: ready to print

  // The switch and its argument as one text, as the window's start-up reads them.
  std::string WindowCommandLine() const;
};

// `arguments` are the program's, the program itself first. Qt's own options (-style,
// -platform ...) with their values are passed over: the window takes them before it
// parses, and runs without a window have no use for them.
PublishCommandLine ParsePublishCommandLine(const std::vector<std::string>& arguments);

// "RATE", "RATEk" or "RATEM" (1024 and 1024 * 1024 bytes, either case) as bytes a second;
// 0 for anything else.
int64_t ParseRate(const std::string& text);

// What the publisher says to a start without one of its switches (translated where it is shown).
inline constexpr const char* kOnlyFromProfileOrEditor =
    TR_MARK("CommandLine", "This program can only be opened by double clicking on a Publisher Profile File(*.ppl) in "
                           "the file manager, or when opened by Tamberly.");

// The exit codes of publish, as --help and the manual page list them.
enum PublishExitCode {
  kExitSent = 0,          // every file planned was sent (and deleted)
  kExitFileFailed = 1,    // some file could not be sent, or the run stopped before it
  kExitBadRequest = 2,    // a bad command line, profile or folder
  kExitNoConnection = 3,  // no connection, or the login was refused
};

// Help and Version print their text, an Error its message: the exit code to end with at
// once; nullopt for the command lines that run.
std::optional<int> AnswerAtOnce(const PublishCommandLine& commandLine);
