#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The publisher's FTP client over libcurl: one persistent control connection, the
// server's reply texts kept, "host:port" addresses (port 21 otherwise), active mode
// unless the site asks for passive, optional explicit TLS.
//
// Every operation blocks its caller until the server has answered. When called on the
// thread of a running Qt application, the work runs on a helper thread while the
// caller's event loop keeps going, so the window repaints and Cancel can be pressed;
// elsewhere (command-line runs) it runs on the calling thread.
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
};

// "host", "host:port" or "[v6]:port", with an optional "ftp://" in front and "/" behind.
// False for an empty host, a bad port or characters that do not belong in a host name.
bool ParseFtpAddress(const std::string& address, std::string& host, int& port);

class FtpConnection {
 public:
  FtpConnection();
  ~FtpConnection();
  FtpConnection(const FtpConnection&) = delete;
  FtpConnection& operator=(const FtpConnection&) = delete;

  void SetOptions(const FtpOptions& options) { options_ = options; }
  const FtpOptions& options() const { return options_; }

  // Connects and logs in; true when the server accepted the login.
  bool Open(const std::string& address, const std::string& user, const std::string& password);
  // Says goodbye to the server and drops the connection; harmless when none is open.
  void Close();
  bool IsOpen() const { return curl_ != nullptr; }

  bool ChangeDir(const std::string& directory);
  bool MakeDir(const std::string& directory);
  bool SendFile(const std::string& remoteName, const std::string& localPath, FtpTransferType type);
  // The server's current directory; empty when not connected.
  std::string CurrentDir() const { return curl_ ? cwd_ : std::string(); }

  // The last reply of the server (all its lines, CR LF between them), at most 255
  // characters; or the reason when no reply came (connection refused, cancelled ...).
  std::string LastResponse() const;

  // May be called from any thread, or from an event handler while an operation waits:
  // the operation under way stops within moments (a file mid-transfer included) and
  // fails, and so does every further one until the next Open.
  void Cancel();
  bool Cancelled() const { return cancelled_; }

  // Called on the caller's thread every ~100 ms while a file is being sent.
  void SetProgressHandler(std::function<void(int64_t sent, int64_t total)> handler) {
    progressHandler_ = std::move(handler);
  }

 private:
  struct Reply {
    int code = 0;
    std::string text;
  };
  // Runs the prepared request (on the helper thread when responsive).
  int Perform();
  // Sends the commands in one request, starting from the known directory, and returns
  // the replies that came.
  bool Commands(const std::vector<std::string>& commands, std::vector<Reply>& replies);
  void PrepareRequest(const std::string& remotePath);
  std::string UrlFor(const std::string& absolutePath) const;
  std::string AbsolutePath(const std::string& name) const;
  void SetFailureText(int curlCode);
  void CloseHandle();

  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
  static int OnProgress(void* self, int64_t, int64_t, int64_t ulTotal, int64_t ulNow);

  FtpOptions options_;
  void* curl_ = nullptr;  // CURL*
  void* quotes_ = nullptr;  // curl_slist* of the request under way
  std::string origin_;    // "ftp://host:port"
  std::string cwd_;
  std::string failureText_;
  std::atomic<bool> cancelled_{false};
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
  } upload_;
  std::atomic<int64_t> sent_{0};
  int64_t total_ = 0;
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
