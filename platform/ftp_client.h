// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ssh_host_keys.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The publisher's FTP client over libcurl: one persistent control connection, the
// server's reply texts kept, "host:port" addresses (port 21 otherwise), active mode
// unless the site asks for passive, optional explicit TLS. An address "sftp://host[:port]"
// speaks SFTP instead (port 22 otherwise), logging in with the user's key (~/.ssh
// id_ed25519, id_ecdsa or id_rsa), the SSH agent or the password, and checking the
// server's key against ~/.ssh/known_hosts; files then travel as they are, whatever their
// transfer type, as SFTP knows no other.
//
// Every operation blocks its caller until the server has answered. When called on the
// thread of a running Qt application with windows, the work runs on a helper thread
// while the caller's event loop keeps going, so the window repaints and Cancel can be
// pressed; elsewhere (command-line runs) it runs on the calling thread. Local files are
// opened and read only where the transfer runs, never on the window's thread.
//
// Remote names and directories are relative to the server's current directory unless
// they begin with "/". curl is told never to change directories itself: the client
// keeps the server's current directory (from PWD) and gives curl absolute paths.

enum class FtpTransferType { Ascii = 1, Binary = 2 };

struct FtpOptions {
  bool passive = false;
  bool tls = false;         // explicit TLS ("AUTH TLS") on control and data connections
  std::string caFile;       // a certificate bundle to trust instead of the system's (TLS only)
  long timeoutSeconds = 60; // for connecting and for a stalled server
  int64_t maxSendSpeed = 0; // bytes a second of this connection's sends; 0 for no limit
  // SFTP: a server key known_hosts does not have yet is trusted (and added there) only
  // when it is this one, as the user accepted it.
  std::string acceptedHostKey = {};
  // FTPS: a certificate no authority vouches for, and not kept yet, is trusted (and kept)
  // only when it is this one (its SHA-256 fingerprint), as the user accepted it.
  std::string acceptedCertificate = {};
};

// Why the last operation failed.
enum class FtpFailure {
  None,
  Refused,          // the server answered with a refusal (LastResponse)
  RenameRefused,    // the file arrived under its temporary name, the server would not rename it
  DataConnection,   // the data connection could not be made (PORT/EPRT, PASV/EPSV, 425)
  LocalFile,        // the local file could not be opened or read (FailureText: the system's reason)
  NotRegularFile,   // the local name is a named pipe, a device, a folder ...
  Network,          // no answer, a dropped or timed-out connection, TLS, a bad address
  Cancelled,
  HostKeyUnknown,   // SFTP: known_hosts has no key for the server (ServerHostKey)
  HostKeyChanged,   // SFTP: the server's key is not the one known_hosts has for it
  BadName,          // FTP: the name holds a line break, which would end the command
  CertificateUnknown,  // FTPS: no authority vouches for the certificate and it is not kept yet
  CertificateChanged,  // FTPS: the certificate is not the one kept for the server
};

// "host", "host:port" or "[v6]:port", with an optional "ftp://" (or "sftp://") in front
// and "/" behind. False for an empty host, a bad port or characters that do not belong in
// a host name.
bool ParseFtpAddress(const std::string& address, std::string& host, int& port);
// Whether the address names an SFTP server ("sftp://...").
bool IsSftpAddress(const std::string& address);

// The check of an FTPS server's certificate while the connection is made.
struct TlsCertificateCheck {
  std::string host;
  int port = 0;
  std::string accepted;     // FtpOptions::acceptedCertificate
  std::string fingerprint = {};  // of what the server showed
  std::string problem = {};      // why no authority vouches for it
  FtpFailure verdict = FtpFailure::None;
  bool added = false;
  std::string note = {};
};

// The check of an SFTP server's key while the connection is made (on the transfer's thread).
struct SshHostKeyCheck {
  std::string host;
  int port = 0;
  std::string acceptedKey;  // FtpOptions::acceptedHostKey
  HostKey key = {};         // what the server showed
  FtpFailure verdict = FtpFailure::None;  // HostKeyUnknown or HostKeyChanged when refused
  bool added = false;       // a new key the user accepted went into known_hosts
  std::string note = {};    // what became of such a key
};

class FtpConnection {
 public:
  FtpConnection();
  ~FtpConnection();
  FtpConnection(const FtpConnection&) = delete;
  FtpConnection& operator=(const FtpConnection&) = delete;

  void SetOptions(const FtpOptions& options) { options_ = options; }
  const FtpOptions& options() const { return options_; }
  // Switches the data connections of the open connection (and of later ones) to
  // passive or active mode.
  void SetPassive(bool passive);

  // Connects and logs in; true when the server accepted the login.
  bool Open(const std::string& address, const std::string& user, const std::string& password);
  // Says goodbye to the server and drops the connection; harmless when none is open.
  void Close();
  bool IsOpen() const { return curl_ != nullptr; }

  bool ChangeDir(const std::string& directory);
  bool MakeDir(const std::string& directory);
  bool Delete(const std::string& name);
  // Lists a remote folder: MLSD where the server's FEAT names it (`machineReadable`),
  // else "LIST -a", which shows the names beginning with a dot that a plain LIST hides on
  // many servers, or plain LIST where the server does not take "-a". False, with the
  // failure, when it cannot be listed (a refusal when the folder is not there).
  bool List(const std::string& directory, std::string& listing, bool& machineReadable);
  // Makes folders, deletes files or removes (empty) folders, all of `names` in one
  // request: whether each one was done. Empty when the request itself failed.
  enum class Each { MakeDir, Delete, RemoveDir };
  std::vector<bool> ApplyEach(Each what, const std::vector<std::string>& names);
  // Stores the local file under `remoteName`. With a `temporaryName` the bytes go to that
  // name and are renamed over `remoteName` only once the server has confirmed the whole
  // transfer, so that a failed or cancelled send never leaves part of a file under the
  // real name; the temporary file is deleted again when anything fails. With
  // `renameLater` a send that succeeded leaves the whole file under its temporary name,
  // for Rename (on this connection or another one) to finish.
  bool SendFile(const std::string& remoteName, const std::string& localPath, FtpTransferType type,
                const std::string& temporaryName = {}, bool renameLater = false);
  // Renames the whole file `temporaryName` over `remoteName` (FTP: RNFR and RNTO; SFTP
  // removes the old file first), in one request. When that fails the temporary file is
  // deleted (even after Cancel, within moments), and RenameRefused says the server
  // answered no; any other failure (a dropped connection, Cancel) says what it was.
  bool Rename(const std::string& temporaryName, const std::string& remoteName);
  // The server's current directory; empty when not connected.
  std::string CurrentDir() const { return curl_ ? cwd_ : std::string(); }

  // The last reply of the server (all its lines, CR LF between them), at most 255
  // characters; empty when none came.
  std::string LastResponse() const;
  // Why the last operation failed and whether the server's reply says it (Refused).
  FtpFailure LastFailure() const { return failure_; }
  // The reason in words when it is not the server's refusal: curl's error text (a
  // refused connection, an unknown host, a timeout, a certificate problem ...), the
  // local file's problem, or "Cancelled."; empty after a success.
  std::string FailureText() const { return failureText_; }
  // Whether the server took the last send's name and began to receive (a 1xx reply):
  // then a refusal came mid-transfer (a full disk), not for the name.
  bool TransferStarted() const;
  // Whether the last send left its temporary file on the server (its removal failed).
  bool TemporaryLeft() const { return temporaryLeft_; }
  // A binary file of at least kResumeFrom bytes whose send under a temporary name broke
  // off (a transient failure after bytes went) keeps that temporary file: the next
  // SendFile of the same file to the same names, on this connection or after it was made
  // anew, appends the rest where the server's copy ends (FTP: SIZE and APPE; SFTP: an
  // append) instead of sending it all again, unless the local file changed meanwhile or
  // the server will not append; then it sends it whole.
  static constexpr int64_t kResumeFrom = 256 * 1024;
  bool HasPartial() const { return !partial_.temporary.empty(); }
  // Removes the kept temporary file (the file is given up) or forgets it (another
  // connection sends the file and writes that name anew).
  void DropPartial();
  void ForgetPartial() { partial_ = {}; }
  // The bytes the last send appended to a kept temporary file from, 0 when it was none.
  int64_t ResumedFrom() const { return resumedFrom_; }
  // Whether the last failure may pass if tried again in a moment: a dropped or stalled
  // connection, no data connection to be had in passive mode ("500 Bad PASV" when the
  // server's ports run out), or a 4xx reply (busy, aborted, try later).
  bool FailureIsTransient() const;
  // Whether `name` can travel in this protocol's commands: over FTP no CR, LF or NUL,
  // over SFTP anything but NUL.
  bool Carries(const std::string& name) const;
  bool IsSftp() const { return sftp_; }
  // SFTP: the key the server showed at the last login, and whether it was new and added
  // to known_hosts then (with HostKeyNote saying what happened).
  const HostKey& ServerHostKey() const { return hostKeyCheck_.key; }
  bool HostKeyAdded() const { return hostKeyCheck_.added; }
  const std::string& HostKeyNote() const { return hostKeyCheck_.note; }
  // FTPS: the SHA-256 fingerprint of the certificate the server showed at the last login,
  // why no authority vouches for it (when none does), and what became of one accepted.
  const std::string& ServerCertificate() const { return tlsCheck_.fingerprint; }
  const std::string& CertificateProblem() const { return tlsCheck_.problem; }
  const std::string& CertificateNote() const { return tlsCheck_.note; }

  // May be called from any thread, or from an event handler while an operation waits:
  // the operation under way stops at once (a file mid-transfer included) and fails,
  // and so does every further one until the next Open.
  void Cancel();
  bool Cancelled() const { return cancelled_; }

  // Called on the caller's thread every ~100 ms while a file is being sent.
  void SetProgressHandler(std::function<void(int64_t sent, int64_t total)> handler) {
    progressHandler_ = std::move(handler);
  }
  // From any thread: the bytes of the file under way read so far, and its size.
  int64_t BytesSent() const { return sent_; }
  int64_t BytesTotal() const { return total_; }

 private:
  struct Reply {
    int code = 0;
    std::string text;
  };
  // Runs the prepared request (on the helper thread when responsive); `begin`, when
  // given, runs first on that same thread and may fail the request with a curl code,
  // and `end` runs there last.
  int Perform(const std::function<int()>& begin = {}, const std::function<void()>& end = {});
  // Drives the request through curl's multi interface until it ends or is cancelled.
  int Drive();
  // Sends the commands as one request's quote commands: FTP commands, or SFTP ones
  // ("mkdir", "rm", "rmdir" and a path); false when one failed or no request can start.
  bool Quote(const std::vector<std::string>& commands);
  // Sends the FTP commands in one request, starting from the known directory (unless
  // every name in them is `absolute`), and returns the replies that came.
  bool Commands(const std::vector<std::string>& commands, std::vector<Reply>& replies, bool absolute = false);
  void PrepareRequest(const std::string& remotePath);
  std::string UrlFor(const std::string& absolutePath) const;
  void LearnFeatures();
  // One listing request with `command` ("MLSD", "LIST -a" ...; nullptr for curl's own):
  // curl's code, the failure noted.
  int ListWith(const char* command, const std::string& dir, std::string& listing);
  int LastReplyCode() const;
  std::string AbsolutePath(const std::string& name) const;
  // Sets failure_ and failureText_ for a request that ended with `curlCode`.
  void Failed(int curlCode);
  void FailedLocally(FtpFailure kind, const std::string& text);
  // Opens the local file to send (on the transfer's thread); a curl code.
  int OpenLocalFile(const std::string& localPath, bool ascii);
  void CloseLocalFile();
  // Deletes a temporary file after a failed send, even after Cancel, within moments;
  // the failure's reply and reason stay what they were.
  void RemoveTemporary(const std::string& temporaryName);
  void CloseHandle();

  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  // The SSH side of Open: login methods and the host key check.
  void SetUpSftp();
  // The TLS side of Open: the certificate check.
  void SetUpTls();
  // SFTP has no current directory on the server: a folder is entered by listing it.
  bool SftpChangeDir(const std::string& directory);
  // A path as curl's SFTP commands take it: in quotes, with its quotes and backslashes escaped.
  static std::string SftpQuoted(const std::string& path);
  // What an SFTP request that ended with `curlCode` means (with the host key's verdict).
  static FtpFailure SftpFailure(int curlCode, FtpFailure hostKey);
  static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
  static int OnSeek(void* self, int64_t offset, int origin);
  bool SendOnce(const std::string& remoteName, const std::string& localPath, FtpTransferType type,
                const std::string& temporaryName, bool renameLater);
  // The commands that rename `temporary` over `remoteName`, both absolute, as one
  // request's quote commands ("*": a refusal does not end the request).
  std::vector<std::string> RenameCommands(const std::string& temporary, const std::string& remoteName) const;
  // Whether the replies of the rename that just ran say it was done; else the refusal
  // is the reply kept: RNFR's when it was refused, else RNTO's.
  bool RenameReplied();
  static int OnProgress(void* self, int64_t, int64_t, int64_t ulTotal, int64_t ulNow);

  class TransferThread;
  std::unique_ptr<TransferThread> thread_;  // made for the first request of a window's run
  FtpOptions options_;
  void* curl_ = nullptr;   // CURL*
  void* multi_ = nullptr;  // CURLM* that drives it and keeps its connection
  std::mutex multiMutex_;  // Cancel, from any thread, uses multi_ while its owner may end it
  void* quotes_ = nullptr;   // curl_slist* of the request under way
  void* postQuotes_ = nullptr;
  std::string origin_;     // "ftp://host:port" or "sftp://host:port"
  bool sftp_ = false;
  SshHostKeyCheck hostKeyCheck_;  // what curl's check of the server's key found
  TlsCertificateCheck tlsCheck_;
  std::string cwd_;
  FtpFailure failure_ = FtpFailure::None;
  std::string failureText_;
  std::unique_ptr<char[]> errorBuffer_;
  std::atomic<bool> cancelled_{false};
  bool temporaryLeft_ = false;
  // The file whose temporary copy on the server holds its beginning.
  struct Partial {
    std::string temporary, local;  // the absolute remote name, the local path
    uint64_t device = 0, inode = 0;
    int64_t size = 0, modified = 0;  // nanoseconds
  } partial_;
  Partial lastIdentity_;   // of the file the last send opened
  bool resuming_ = false;  // the request under way appends
  int64_t resumedFrom_ = 0;
  std::atomic<bool> cleaningUp_{false};  // RemoveTemporary runs: Cancel does not stop it
  std::atomic<bool> busy_{false};
  std::atomic<bool> closeWhenDone_{false};

  // Filled by the helper thread while a request runs.
  mutable std::mutex replyMutex_;
  std::vector<Reply> replies_;
  std::string partialReply_;

  // The file being sent.
  struct Upload {
    std::FILE* file = nullptr;
    bool ascii = false;
    bool heldCr = false;  // a CR at the end of the last read, not yet passed on
    bool readError = false;
    Partial identity;  // what was opened
  } upload_;
  // A listing under way.
  std::string* listing_ = nullptr;
  // What the server's FEAT says, asked once per connection before its first listing.
  bool featuresKnown_ = false;
  bool mlsd_ = false;
  bool restStream_ = false;
  bool listAll_ = true;  // "LIST -a" shows dot files here, as far as is known
  std::atomic<int64_t> sent_{0};
  std::atomic<int64_t> total_{0};
  std::function<void(int64_t, int64_t)> progressHandler_;
};

// The process-wide connection of the publisher, with the operations named as the
// upload procedure uses them. Each operation keeps the reply text (LastFtpResponse).
FtpConnection& TheFtpConnection();
bool FtpOpen(const std::string& host, const std::string& user, const std::string& password);
std::string FtpClose();
bool FtpChangeDir(const std::string& directory);
bool FtpMakeDir(const std::string& directory);
bool FtpSendFile(const std::string& remoteName, const std::string& localPath, int transferType);
std::string FtpCurrentDir();
std::string LastFtpResponse();
