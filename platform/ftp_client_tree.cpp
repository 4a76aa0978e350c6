// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at and changing the remote tree: listings, and many folders or files made,
// deleted or removed in one request.
#include "platform/ftp_client.h"
#include "shared/translation.h"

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

void FtpConnection::LearnFeatures() {
  featuresKnown_ = true;
  if (!Quote({"*FEAT"})) return;
  std::string text;
  {
    std::lock_guard lock(replyMutex_);
    if (replies_.empty() || replies_.back().code != 211) return;
    text = replies_.back().text;
  }
  // "211-Features:", then one feature a line, each after a blank: " MLST type*;size*;".
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) {
      std::string word = line.substr(first, line.find(' ', first) - first);
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (word == "MLST") mlsd_ = true;
      if (word == "REST" && line.find("STREAM") != std::string::npos) restStream_ = true;
    }
    at = end + 2;
  }
}

int FtpConnection::ListWith(const char* command, const std::string& dir, std::string& listing) {
  listing.clear();
  PrepareRequest(dir == "/" ? dir : dir + "/");
  CURL* h = Handle(curl_);
  curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
  // With curl told not to change directories, the folder travels as the command's argument.
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, command);
  listing_ = &listing;
  int code = Perform();
  listing_ = nullptr;
  if (curl_) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
  if (code != CURLE_OK) {
    Failed(code);
    listing.clear();
  }
  return code;
}

int FtpConnection::LastReplyCode() const {
  std::lock_guard lock(replyMutex_);
  return replies_.empty() ? 0 : replies_.back().code;
}

bool FtpConnection::List(const std::string& directory, std::string& listing, bool& machineReadable) {
  listing.clear();
  machineReadable = false;
  if (!curl_ || busy_ || !Carries(directory)) return false;
  if (cancelled_) {
    FailedLocally(FtpFailure::Cancelled, Tr("FtpConnection", "Cancelled."));
    return false;
  }
  std::string dir = AbsolutePath(directory);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // SFTP servers send what reads as a LIST listing, dot files and all.
  if (sftp_) return ListWith(nullptr, dir, listing) == CURLE_OK;
  if (!featuresKnown_) LearnFeatures();
  if (!curl_) return false;
  if (mlsd_) {
    if (ListWith("MLSD", dir, listing) == CURLE_OK) return machineReadable = true;
    // A server that named MLST among its features but does not list with it.
    if (!Unknown(LastReplyCode())) return false;
    mlsd_ = false;
  }
  // A plain LIST hides names that begin with a dot on many servers (.htaccess, and our
  // own temporary files); "-a" shows them where the server takes it. That it did is seen
  // by the folder's own entry "."; a server that took "-a" for a name refuses it or lists
  // nothing, and a plain LIST then tells.
  if (listAll_) {
    int code = ListWith("LIST -a", dir, listing);
    if (!curl_) return false;
    if (code == CURLE_OK && !listing.empty()) return true;
    if (cancelled_ || (code != CURLE_OK && failure_ != FtpFailure::Refused)) return false;
    std::string plain;
    if (ListWith("LIST", dir, plain) != CURLE_OK) return false;
    if (!plain.empty()) listAll_ = false;
    listing = std::move(plain);
    return true;
  }
  return ListWith("LIST", dir, listing) == CURLE_OK;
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
  if (commands.empty() || !Commands(commands, replies, true)) return {};
  std::vector<bool> done;
  for (const auto& r : replies) done.push_back(r.code >= 200 && r.code < 300);
  return done;
}
