// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"

#include <string>
#include <vector>

// The rules for the names a site's files get on the server.

enum class RemoteNameProblem {
  None,
  LeavesSite,       // an empty, "." or ".." part would lead outside the site's folder
  NotAllowedOnFtp,  // CR, LF or NUL would end the FTP command; "\" is a separator on some servers
};

// Whether the name holds what FTP cannot carry: CR, LF or NUL, which would end the command,
// or "\", a folder separator on some servers. (SFTP carries every one but NUL.)
bool NotAllowedOnFtp(const std::string& name);

// The remote folder (AltDir): relative to the login folder, or from the server's root
// with a leading "/" ("/" alone is the root itself); one trailing "/" is harmless.
RemoteNameProblem CheckRemoteFolder(const std::string& altDir);
// A queued remote path: the profile's remote folder, then plain names below it. A name
// that leads elsewhere says more than one FTP cannot carry: over SFTP that one is sent.
RemoteNameProblem CheckRemotePath(const PublishProfile& profile, const std::string& remotePath);

// What RemoteNameFor puts before the path below the base folder: the remote folder and
// a "/" ("/" alone for the server's root), empty without a remote folder.
std::string RemoteFolderPrefix(const std::string& altDir);

// The name under which a file travels before it is renamed over `remotePath`: in the
// same folder, hidden (a leading dot) and plainly ours, ".index.htm.tamberly-upload".
std::string RemoteTemporaryName(const std::string& remotePath);
// True for a name (without its folder) that RemoteTemporaryName makes: what a failed
// send may leave behind.
bool IsRemoteTemporaryName(const std::string& fileName);

// The text with control characters written as \r, \n, \t or \xNN, for messages and
// terminals.
std::string EscapeControlCharacters(const std::string& text);
// The names for a message, one a line after a line break, escaped; the first ten, then
// "... and N more".
std::string NamesForMessage(const std::vector<std::string>& names);
