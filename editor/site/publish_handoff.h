// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/site_records.h"

#include <string>
#include <vector>

// The editor's side of publishing: the hand-off file "pub.ini" in the data folder and
// the start of the publisher beside the editor.

// DataFile("pub.ini").
std::string PublishHandOffPath();

// True when the address, the user ID or the password is empty (the remote folder may be;
// so may the password of an "sftp://" address, where the user's key logs in). A password
// kept in the desktop keyring counts, read or not.
bool PublishInfoIncomplete(const BaseFolder& site);

// The files of `files` that may be published, by the rules every way of publishing
// follows (shared/site_exclusions.h: the site's exclusion rules, no link out of the base
// folder, over FTP no name FTP cannot carry); each other one goes to `leftOut` as
// "path: why". Nothing, with the reason in `leftOut`, when the site's rules cannot be read.
std::vector<std::string> PublishableFiles(const BaseFolder& site, const std::vector<std::string>& files,
                                          std::vector<std::string>& leftOut);

// "&Publish": Host, User, Pass (scrambled) and AltDir in section "*", written key by key
// into the file (an existing one is updated, not replaced); mode 0600, as it holds the
// password. A password kept in the desktop keyring stays there: Pass is empty and
// "Keyring" = "True" sends the publisher to the keyring. False when the file could not
// be written.
bool WritePublishHandOff(const BaseFolder& site, const std::string& file = PublishHandOffPath());
// "Quick &Publish": the same keys and BaseDir, then the files as "1" ... "n" and "Count"
// in section "Files".
bool WriteQuickPublishHandOff(const BaseFolder& site, const std::vector<std::string>& files,
                              const std::string& file = PublishHandOffPath());

// Starts the publisher of the editor's own folder without waiting for it: "/b" and the
// base folder for "&Publish", "/q" for "Quick &Publish". False when it could not start.
bool StartPublisher(const std::vector<std::string>& arguments);
bool StartPublish(const std::string& baseDir);
bool StartQuickPublish();
