// SPDX-License-Identifier: GPL-3.0-or-later
// Sending one file: the local file opened where the transfer runs, the bytes stored
// under a temporary name and renamed over the real one, the temporary file removed
// again when anything fails.
#include "platform/ftp_client.h"

#include "shared/opened_for_sending.h"
#include "shared/translation.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

CURL* Handle(void* p) { return static_cast<CURL*>(p); }

std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return Tr("FtpConnection", "a named pipe");
  if (S_ISDIR(mode)) return Tr("FtpConnection", "a folder");
  if (S_ISSOCK(mode)) return Tr("FtpConnection", "a socket");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Tr("FtpConnection", "a device");
  return Tr("FtpConnection", "not a regular file");
}

}  // namespace

int FtpConnection::OpenLocalFile(const std::string& localPath, bool ascii) {
  // Without O_NONBLOCK opening a named pipe waits for a writer, for good.
  int fd = ::open(localPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    FailedLocally(FtpFailure::LocalFile, std::strerror(errno));
    return CURLE_READ_ERROR;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    FailedLocally(FtpFailure::NotRegularFile,
                  Fill(Tr("FtpConnection", "%1 is %2, not a file that can be sent."), {localPath, KindOf(st.st_mode)}));
    return CURLE_READ_ERROR;
  }
  // The record takes the stamp of the file as opened here; a link out of the site goes no further.
  if (std::string refused = CheckOpenedForSending(localPath, fd, st); !refused.empty()) {
    ::close(fd);
    FailedLocally(FtpFailure::NotRegularFile, refused);
    return CURLE_READ_ERROR;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Read from beginning to end: the system may read well ahead.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  upload_ = Upload{};
  upload_.file = ::fdopen(fd, "rb");
  upload_.ascii = ascii;
  if (!upload_.file) {
    ::close(fd);
    FailedLocally(FtpFailure::LocalFile, std::strerror(errno));
    return CURLE_READ_ERROR;
  }
  total_ = static_cast<int64_t>(st.st_size);
  upload_.identity = {"", localPath, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      static_cast<int64_t>(st.st_size),
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  // A kept beginning is of this very file only as it was then.
  const Partial& p = partial_;
  if (resuming_ && (p.device != upload_.identity.device || p.inode != upload_.identity.inode ||
                    p.size != upload_.identity.size || p.modified != upload_.identity.modified)) {
    resuming_ = false;
    curl_easy_setopt(Handle(curl_), CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
  }
  // An ASCII upload changes its line ends, so only a binary one knows its size.
  if (!ascii) curl_easy_setopt(Handle(curl_), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
  return CURLE_OK;
}

void FtpConnection::CloseLocalFile() {
  if (upload_.file) std::fclose(upload_.file);
  lastIdentity_ = upload_.identity;
  if (upload_.readError) FailedLocally(FtpFailure::LocalFile, Tr("FtpConnection", "it could not be read to its end"));
  upload_ = Upload{};
}

int FtpConnection::OnSeek(void* self, int64_t offset, int origin) {
  auto* c = static_cast<FtpConnection*>(self);
  if (!c->upload_.file || c->upload_.ascii) return CURL_SEEKFUNC_CANTSEEK;
  // A binary file is read from its descriptor, past stdio.
  if (::lseek(::fileno(c->upload_.file), static_cast<off_t>(offset), origin) < 0) return CURL_SEEKFUNC_FAIL;
  c->resumedFrom_ = offset;
  c->sent_ = offset;
  return CURL_SEEKFUNC_OK;
}

void FtpConnection::DropPartial() {
  if (partial_.temporary.empty()) return;
  std::string temporary = partial_.temporary;
  partial_ = {};
  RemoveTemporary(temporary);
}

bool FtpConnection::SendFile(const std::string& remoteName, const std::string& localPath, FtpTransferType type,
                             const std::string& temporaryName, bool renameLater) {
  const std::string temporary = temporaryName.empty() ? std::string() : AbsolutePath(temporaryName);
  renameLater = renameLater && !temporary.empty();
  // A kept beginning of another file (or of this one under other names) is of no use.
  if (HasPartial() && (partial_.temporary != temporary || partial_.local != localPath)) DropPartial();
  resuming_ = HasPartial() && type == FtpTransferType::Binary;
  bool sent = SendOnce(remoteName, localPath, type, temporaryName, renameLater);
  // A server that will not append: the whole file once more.
  if (!sent && resuming_ && !cancelled_ && failure_ == FtpFailure::Refused && !FailureIsTransient()) {
    resuming_ = false;
    sent = SendOnce(remoteName, localPath, type, temporaryName, renameLater);
  }
  resuming_ = false;
  return sent;
}

std::vector<std::string> FtpConnection::RenameCommands(const std::string& temporary,
                                                       const std::string& remoteName) const {
  // SFTP (version 3, what servers speak) renames onto no existing file: the old one goes
  // just before. For that moment the name is missing, never half-written.
  if (sftp_) return {"*rm " + SftpQuoted(remoteName), "rename " + SftpQuoted(temporary) + " " + SftpQuoted(remoteName)};
  // "*" keeps curl from dropping the connection when the server says no.
  return {"*RNFR " + temporary, "*RNTO " + remoteName};
}

bool FtpConnection::RenameReplied() {
  std::lock_guard lock(replyMutex_);
  size_t n = replies_.size();
  bool renamed = n >= 2 && replies_[n - 2].code == 350 && replies_[n - 1].code >= 200 && replies_[n - 1].code < 300;
  if (!renamed && n >= 2 && replies_[n - 2].code >= 400) replies_.pop_back();
  return renamed;
}

bool FtpConnection::SendOnce(const std::string& remoteName, const std::string& localPath, FtpTransferType type,
                             const std::string& temporaryName, bool renameLater) {
  temporaryLeft_ = false;
  resumedFrom_ = 0;
  if (!curl_ || busy_) return false;
  if (cancelled_) {
    FailedLocally(FtpFailure::Cancelled, Tr("FtpConnection", "Cancelled."));
    return false;
  }
  if (remoteName.empty() || !Carries(remoteName) || !Carries(temporaryName)) {
    FailedLocally(FtpFailure::BadName, Tr("FtpConnection", "A line break cannot be part of a name on an FTP server."));
    return false;
  }
  // SFTP knows no text transfers: every file travels as it is.
  const bool ascii = type == FtpTransferType::Ascii && !sftp_;
  const std::string target = AbsolutePath(temporaryName.empty() ? remoteName : temporaryName);
  PrepareRequest(target);
  CURL* h = Handle(curl_);
  curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
  // -1: where the server's copy ends, as curl asks it (SIZE, or SFTP's stat).
  curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(resuming_ ? -1 : 0));
  const bool renameNow = !temporaryName.empty() && !renameLater;
  if (renameNow) {
    // curl renames right after the server's confirmation of the transfer, on the same
    // connection.
    curl_slist* list = nullptr;
    for (const auto& command : RenameCommands(target, AbsolutePath(remoteName)))
      list = curl_slist_append(list, command.c_str());
    postQuotes_ = list;
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, list);
  }
  bool opened = false;  // else the server has not been asked at all
  int code = Perform(
      [&] {
        int result = OpenLocalFile(localPath, ascii);
        opened = result == CURLE_OK;
        return result;
      },
      [this] { CloseLocalFile(); });
  if (!curl_) return false;
  bool local = failure_ == FtpFailure::LocalFile || failure_ == FtpFailure::NotRegularFile;
  // Over SFTP a refused rename fails the request after the whole file went.
  bool renameFailed = sftp_ && !local && !cancelled_ && renameNow && code == CURLE_QUOTE_ERROR;
  if ((code != CURLE_OK && !renameFailed) || local) {
    if (!local) Failed(code);
    // A large file's beginning stays on the server for the next try, when that may pass.
    bool keep = !local && !ascii && !temporaryName.empty() && opened && FailureIsTransient() && sent_ > 0 &&
                total_ >= kResumeFrom && !renameFailed;
    if (keep) {
      partial_ = lastIdentity_;
      partial_.temporary = target;
      temporaryLeft_ = true;
    } else {
      partial_ = {};
      if (!temporaryName.empty() && opened) RemoveTemporary(temporaryName);
    }
    return false;
  }
  partial_ = {};
  if (!renameNow) {
    temporaryLeft_ = renameLater;
    return true;
  }
  if (sftp_ ? !renameFailed : RenameReplied()) return true;
  failure_ = FtpFailure::RenameRefused;
  failureText_ = renameFailed ? errorBuffer_.get() : "";
  RemoveTemporary(temporaryName);
  return false;
}

bool FtpConnection::Rename(const std::string& temporaryName, const std::string& remoteName) {
  temporaryLeft_ = false;
  if (temporaryName.empty() || remoteName.empty() || !Carries(temporaryName) || !Carries(remoteName)) {
    FailedLocally(FtpFailure::BadName, "A line break cannot be part of a name on an FTP server.");
    return false;
  }
  // The names are absolute: no change of directory first.
  if (Quote(RenameCommands(AbsolutePath(temporaryName), AbsolutePath(remoteName))) &&
      (sftp_ || RenameReplied()))
    return true;
  // The server answered, and said no (over SFTP curl's request fails then).
  if (failure_ == FtpFailure::None || (sftp_ && failure_ == FtpFailure::Refused)) failure_ = FtpFailure::RenameRefused;
  if (curl_) RemoveTemporary(temporaryName);
  else temporaryLeft_ = true;
  return false;
}

void FtpConnection::RemoveTemporary(const std::string& temporaryName) {
  const FtpFailure failure = failure_;
  const std::string text = failureText_;
  std::vector<Reply> replies;
  {
    std::lock_guard lock(replyMutex_);
    replies = replies_;
  }
  // After Cancel too, but briefly: a server that stalls keeps the hidden file.
  cleaningUp_ = true;
  long limit = std::min<long>(options_.timeoutSeconds, 3) * 1000;
  if (curl_) curl_easy_setopt(Handle(curl_), CURLOPT_TIMEOUT_MS, limit);
  temporaryLeft_ = !Delete(temporaryName);
  if (curl_) curl_easy_setopt(Handle(curl_), CURLOPT_TIMEOUT_MS, 0L);
  cleaningUp_ = false;
  failure_ = failure;
  failureText_ = text;
  std::lock_guard lock(replyMutex_);
  replies_ = replies;
}
