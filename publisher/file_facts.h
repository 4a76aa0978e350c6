#pragma once
#include "publisher/publish_profile.h"

#include <cstdint>
#include <string>

// The figures of the File Properties dialog.

// Where the file will probably be on the web: "http://www." + the host (its leading
// "ftp" replaced) + "/~" + user + "/" + the remote path below the remote folder.
std::string ProbableWebUrl(const PublishProfile& profile, const std::string& remotePath);
// "33.6 - 10.00 sec(s)": the seconds `bytes` take at `bytesPerSecond` (a modem's bit
// rate over 10 bits a byte), two decimals with digit grouping.
std::string TransferTimeLine(const char* label, int64_t bytes, double bytesPerSecond,
                             const std::string& thousands = ",", const std::string& decimal = ".");
