#pragma once
#include <iosfwd>
#include <string>

// "publish /u PROFILE.ppl [--create-dirs]": sends a profile's queue without a window.
// The connection comes from the editor's base folder whose directory is the profile's
// base folder, else from the hand-off file. Progress goes to `out`, every message to
// standard error; questions take their safe answer (a missing remote folder is made
// only with --create-dirs). 0 when every file was sent, 1 otherwise.
int BatchPublish(const std::string& argument, std::ostream& out);
