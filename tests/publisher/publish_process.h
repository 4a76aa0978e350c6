// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

#include <string>

// The publish program run as a script would run it: without a display, waited for.
struct Finished {
  int exitCode = -1;  // -1 when it did not end on its own within a minute
  std::string out, err;        // without the time at the head of each line
  std::string rawOut, rawErr;  // as printed
};
// The text without "2027-01-02T11:26:12Z " at the head of its lines.
std::string Unstamped(const std::string& text);
// `environment` holds "NAME=VALUE" for the run (LANG=de_DE.UTF-8 ...); "NAME=" unsets NAME.
Finished Publish(const QStringList& args, bool trace = false, const QStringList& environment = {});
// The same run as user `uid` (the tests run as root, who may read any file): TAMBERLY_HOME
// and what it holds must be that user's.
Finished PublishAsUser(unsigned uid, const QStringList& args);

// Stores base folder `number` of the editor (and the count of base folders) with the
// connection the publisher finds by its folder.
void StoreBaseFolder(int number, const std::string& baseDir, const std::string& address, const std::string& user,
                     const std::string& password, const std::string& htmlDir = "");
