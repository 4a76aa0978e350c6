// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"

#include <cstdint>
#include <string>

// The figures of the File Properties dialog.

// Where the file will probably be on the web: "http://" + the web host (the FTP host
// without its port, "ftp" in front replaced by "www", other names with "www." in front
// unless they are an IP address, have no domain or begin with "www." already) + "/~" +
// user + "/" + the remote path below the remote folder, escaped as a URL.
std::string ProbableWebUrl(const PublishProfile& profile, const std::string& remotePath);
// "33.6 - 10.00 sec(s)": the seconds `bytes` take at `bytesPerSecond` (a modem's bit
// rate over 10 bits a byte), two decimals with digit grouping.
std::string TransferTimeLine(const char* label, int64_t bytes, double bytesPerSecond,
                             const std::string& thousands = ",", const std::string& decimal = ".");
