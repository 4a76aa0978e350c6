// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at and changing the remote tree: listings, and many folders or files made,
// deleted or removed in one request.
#include "platform/ftp_client.h"

#include <curl/curl.h>

namespace {

CURL* Handle(void* p) { return static_cast<CURL*>(p); }

// A listing larger than this is no listing a site needs, and is not kept in memory.
constexpr size_t kLargestListing = 64u << 20;

// Replies that say the server does not know the command at all.
bool Unknown(int code) { return code == 500 || code == 502 || code == 504; }

}  // namespace

size_t FtpConnection::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* c = static_cast<FtpConnection*>(self);
  size_t n = size * count;
  if (!c->listing_) return n;
  if (c->listing_->size() + n > kLargestListing) return 0;
  c->listing_->append(data, n);
  return n;
}

bool FtpConnection::List(const std::string& directory, std::string& listing, bool& machineReadable) {
  listing.clear();
  if (!curl_ || busy_ || !Carries(directory)) return false;
  if (cancelled_) {
    FailedLocally(FtpFailure::Cancelled, "Cancelled.");
    return false;
  }
  std::string dir = AbsolutePath(directory);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  for (;;) {
    // SFTP servers send what reads as a LIST listing.
    machineReadable = !noMlsd_ && !sftp_;
    PrepareRequest(dir == "/" ? dir : dir + "/");
    CURL* h = Handle(curl_);
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    // With curl told not to change directories, the folder travels as the command's argument.
    if (machineReadable) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "MLSD");
    listing_ = &listing;
    int code = Perform();
    listing_ = nullptr;
    if (!curl_) return false;
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
    if (code == CURLE_OK) return true;
    Failed(code);
    listing.clear();
    int reply = 0;
    {
      std::lock_guard lock(replyMutex_);
      if (!replies_.empty()) reply = replies_.back().code;
    }
    if (!machineReadable || !Unknown(reply)) return false;
    noMlsd_ = true;
  }
}

std::vector<bool> FtpConnection::ApplyEach(Each what, const std::vector<std::string>& names) {
  if (sftp_) {
    // One request each: a refusal that curl is told to pass over does not say which.
    const char* verb = what == Each::MakeDir ? "mkdir " : what == Each::Delete ? "rm " : "rmdir ";
    std::vector<bool> done;
    for (const auto& name : names) {
      if (name.empty() || !Carries(name)) return {};
      done.push_back(Quote({verb + SftpQuoted(AbsolutePath(name))}));
      if (failure_ != FtpFailure::None && failure_ != FtpFailure::Refused) return {};
    }
    return done;
  }
  const char* verb = what == Each::MakeDir ? "MKD " : what == Each::Delete ? "DELE " : "RMD ";
  std::vector<std::string> commands;
  for (const auto& name : names) {
    if (name.empty() || !Carries(name)) return {};
    // "*": a refusal of one does not end the request.
    commands.push_back("*" + std::string(verb) + AbsolutePath(name));
  }
  std::vector<Reply> replies;
  if (commands.empty() || !Commands(commands, replies)) return {};
  std::vector<bool> done;
  for (const auto& r : replies) done.push_back(r.code >= 200 && r.code < 300);
  return done;
}
