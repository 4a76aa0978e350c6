// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ftp_client.h"

#include "platform/responsive_wait.h"
#include "shared/translation.h"

#include <curl/curl.h>


#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

CURL* Handle(void* p) { return static_cast<CURL*>(p); }
CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

void InitCurlOnce() {
  static bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// CR, LF or NUL in a name would end the FTP command early and start another one.
bool SafeForCommand(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool IsPositive(int code) { return code >= 200 && code < 300; }

// The directory of a 257 reply: the text between the first pair of quotes, where a
// doubled quote stands for one.
std::string DirectoryOf257(const std::string& reply) {
  size_t open = reply.find('"');
  if (open == std::string::npos) return {};
  std::string dir;
  for (size_t i = open + 1; i < reply.size(); ++i) {
    if (reply[i] != '"') {
      dir += reply[i];
      continue;
    }
    if (i + 1 < reply.size() && reply[i + 1] == '"') {
      dir += '"';
      ++i;
      continue;
    }
    break;
  }
  return dir;
}

// The protocol trace for finding faults (TAMBERLY_FTP_TRACE set), with the password masked.
int TraceLine(CURL*, curl_infotype type, char* data, size_t size, void*) {
  if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
  std::string line(data, size);
  if (type == CURLINFO_HEADER_OUT && line.compare(0, 5, "PASS ") == 0) line = "PASS ****\r\n";
  std::fprintf(stderr, "%s%s", type == CURLINFO_HEADER_OUT ? "> " : type == CURLINFO_HEADER_IN ? "< " : "* ",
               line.c_str());
  return 0;
}

// Failures of the data connection: the server refused PORT/EPRT or PASV/EPSV, or could
// not reach us, or we could not reach it.
bool IsDataConnectionFailure(int code, int lastReply) {
  switch (code) {
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
      return true;
    default:
      return lastReply == 425;
  }
}

}  // namespace

// The one thread that runs a connection's requests while the window's thread goes on
// with its events; it lives as long as the connection, since starting a thread for each
// request costs more than a small file's whole transfer on a busy machine.
class FtpConnection::TransferThread {
 public:
  TransferThread() : thread_([this] { Loop(); }) {}
  ~TransferThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void Start(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      job_ = std::move(job);
    }
    changed_.notify_all();
  }
  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_ && !running_; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stop_ || job_; });
      if (!job_) return;
      std::function<void()> job = std::move(job_);
      job_ = nullptr;
      running_ = true;
      lock.unlock();
      job();
      lock.lock();
      running_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

FtpConnection::FtpConnection() : errorBuffer_(new char[CURL_ERROR_SIZE]()) { InitCurlOnce(); }

FtpConnection::~FtpConnection() {
  closeWhenDone_ = false;
  CloseHandle();
}

void FtpConnection::Cancel() {
  cancelled_ = true;
  // Wakes the transfer's wait at once, whatever curl waits for. Another thread may be
  // making or ending the handle meanwhile.
  std::lock_guard lock(multiMutex_);
  if (multi_) curl_multi_wakeup(Multi(multi_));
}

void FtpConnection::SetPassive(bool passive) {
  options_.passive = passive;
  if (!curl_ || busy_ || sftp_) return;
  CURL* h = Handle(curl_);
  if (passive) {
    curl_easy_setopt(h, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
  } else {
    curl_easy_setopt(h, CURLOPT_FTPPORT, "-");  // active, on the address of the control connection
  }
}

std::string FtpConnection::LastResponse() const {
  std::lock_guard lock(replyMutex_);
  if (replies_.empty()) return {};
  const std::string& text = replies_.back().text;
  return text.size() > 255 ? text.substr(0, 255) : text;
}

bool FtpConnection::FailureIsTransient() const {
  switch (failure_) {
    case FtpFailure::Network:
      return !cancelled_;
    case FtpFailure::DataConnection:
      return options_.passive || sftp_;
    case FtpFailure::Refused: {
      if (sftp_) return false;
      std::lock_guard lock(replyMutex_);
      return !replies_.empty() && replies_.back().code >= 400 && replies_.back().code < 500;
    }
    default:
      return false;
  }
}

bool FtpConnection::Carries(const std::string& name) const {
  return sftp_ ? name.find('\0') == std::string::npos : SafeForCommand(name);
}

bool FtpConnection::TransferStarted() const {
  if (sftp_) return sent_ > 0;
  std::lock_guard lock(replyMutex_);
  for (const auto& r : replies_)
    if (r.code >= 100 && r.code < 200) return true;
  return false;
}

size_t FtpConnection::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* c = static_cast<FtpConnection*>(self);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::lock_guard lock(c->replyMutex_);
  // A reply is kept to what its message can show; a server that sends more is not
  // allowed to fill the memory.
  if (c->partialReply_.size() < 4096) {
    if (!c->partialReply_.empty()) c->partialReply_ += "\r\n";
    c->partialReply_ += line.substr(0, 4096);
  }
  // A reply ends with a line of its three digits and a space (or nothing) after them.
  bool final = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
               std::isdigit(static_cast<unsigned char>(line[1])) &&
               std::isdigit(static_cast<unsigned char>(line[2])) && (line.size() == 3 || line[3] == ' ');
  if (final) {
    c->replies_.push_back({std::stoi(line.substr(0, 3)), c->partialReply_});
    c->partialReply_.clear();
  }
  return size * count;
}

size_t FtpConnection::OnRead(char* buffer, size_t size, size_t count, void* self) {
  auto* c = static_cast<FtpConnection*>(self);
  if (c->cancelled_) return CURL_READFUNC_ABORT;
  size_t room = size * count;
  Upload& up = c->upload_;
  if (!up.ascii) {
    // Straight from the file into curl's buffer, without stdio's copy between.
    ssize_t n;
    do n = ::read(::fileno(up.file), buffer, room);
    while (n < 0 && errno == EINTR);
    if (n < 0) return up.readError = true, CURL_READFUNC_ABORT;
    c->sent_ += static_cast<int64_t>(n);
    return static_cast<size_t>(n);
  }
  // In ASCII type the lines travel with CR LF. curl puts a CR before every LF it is
  // given, so a file's CR LF goes to curl as LF alone: both kinds of line end arrive as
  // one CR LF. A CR at the end of a read waits to see whether an LF follows.
  std::string chunk(room - 1, '\0');
  size_t out = 0;
  // 0 would end the upload, so a read that only held a CR back reads on.
  while (out == 0) {
    size_t n = std::fread(chunk.data(), 1, chunk.size(), up.file);
    if (n == 0) {
      if (std::ferror(up.file)) return up.readError = true, CURL_READFUNC_ABORT;
      if (up.heldCr) buffer[out++] = '\r';
      up.heldCr = false;
      break;
    }
    for (size_t i = 0; i < n; ++i) {
      char b = chunk[i];
      if (up.heldCr && b != '\n') buffer[out++] = '\r';
      up.heldCr = b == '\r';
      if (!up.heldCr) buffer[out++] = b;
    }
    c->sent_ += static_cast<int64_t>(n);
  }
  return out;
}

int FtpConnection::OnProgress(void* self, int64_t, int64_t, int64_t, int64_t) {
  auto* c = static_cast<FtpConnection*>(self);
  return c->cancelled_ && !c->cleaningUp_ ? 1 : 0;
}

int FtpConnection::Drive() {
  CURLM* m = Multi(multi_);
  CURL* h = Handle(curl_);
  curl_multi_add_handle(m, h);
  int result = CURLE_OK;
  int idleWait = 0;
  for (;;) {
    if (cancelled_ && !cleaningUp_) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    int running = 0;
    if (curl_multi_perform(m, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(m, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) result = msg->data.result;
      break;
    }
    long timeout = -1;
    curl_multi_timeout(m, &timeout);
    int wait = timeout < 0 || timeout > 1000 ? 1000 : static_cast<int>(timeout);
    // When curl has no socket to wait on it is between two steps it takes on its own:
    // after a passive reply read in one go, it has yet to open the data connection.
    // curl's own loop then sleeps a whole second (per file); this one goes on at once
    // and backs off only while nothing changes.
    fd_set readable, writable, failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    int maxFd = -1;
    curl_multi_fdset(m, &readable, &writable, &failed, &maxFd);
    if (maxFd < 0) {
      wait = std::min(wait, idleWait);
      idleWait = idleWait == 0 ? 1 : std::min(idleWait * 2, 100);
    } else {
      idleWait = 0;
    }
    curl_multi_poll(m, nullptr, 0, wait, nullptr);
  }
  // Taking the handle out mid-transfer drops that connection; a finished one stays
  // in the multi handle's cache for the next request.
  curl_multi_remove_handle(m, h);
  return result;
}

int FtpConnection::Perform(const std::function<int()>& begin, const std::function<void()>& end) {
  {
    std::lock_guard lock(replyMutex_);
    replies_.clear();
    partialReply_.clear();
  }
  failure_ = FtpFailure::None;
  failureText_.clear();
  errorBuffer_[0] = '\0';
  auto job = [this, &begin, &end] {
    int code = begin ? begin() : CURLE_OK;
    if (code == CURLE_OK) code = Drive();
    if (end) end();
    return code;
  };
  // Without windows (a command-line run, a worker thread) nothing waits for events.
  if (!OnWindowThread()) return job();

  busy_ = true;
  std::atomic<bool> done{false};
  int result = CURLE_OK;
  Waiter waiter;
  if (!thread_) thread_ = std::make_unique<TransferThread>();
  thread_->Start([&] {
    result = job();
    done = true;
    waiter.Wake();
  });
  bool finished = waiter.Until([&] { return done.load(); }, [this] {
    if (progressHandler_ && total_ > 0) progressHandler_(sent_, total_);
  });
  // The wait also ends early when the application quits: then stop the transfer.
  if (!finished) Cancel();
  thread_->WaitUntilIdle();
  busy_ = false;
  if (closeWhenDone_) {
    closeWhenDone_ = false;
    CloseHandle();
  }
  return result;
}

void FtpConnection::Failed(int curlCode) {
  int lastReply = 0;
  {
    std::lock_guard lock(replyMutex_);
    if (!replies_.empty()) lastReply = replies_.back().code;
  }
  if (cancelled_ && !cleaningUp_) {
    failure_ = FtpFailure::Cancelled;
    failureText_ = Tr("FtpConnection", "Cancelled.");
    return;
  }
  if (sftp_) failure_ = SftpFailure(curlCode, hostKeyCheck_.verdict);
  else if (tlsCheck_.verdict != FtpFailure::None) failure_ = tlsCheck_.verdict;
  else if (IsDataConnectionFailure(curlCode, lastReply)) failure_ = FtpFailure::DataConnection;
  else if (lastReply >= 400) failure_ = FtpFailure::Refused;
  else failure_ = FtpFailure::Network;
  failureText_ = errorBuffer_[0] ? errorBuffer_.get() : curl_easy_strerror(static_cast<CURLcode>(curlCode));
}

void FtpConnection::FailedLocally(FtpFailure kind, const std::string& text) {
  failure_ = kind;
  failureText_ = text;
  std::lock_guard lock(replyMutex_);
  replies_.clear();
}

std::string FtpConnection::UrlFor(const std::string& absolutePath) const {
  // Two slashes after the host make an FTP path absolute on the server; an SFTP path is.
  std::string url = sftp_ ? origin_ : origin_ + "/";
  size_t start = 0;
  while (start <= absolutePath.size()) {
    size_t slash = absolutePath.find('/', start);
    if (slash == std::string::npos) slash = absolutePath.size();
    std::string segment = absolutePath.substr(start, slash - start);
    if (char* escaped = curl_easy_escape(Handle(curl_), segment.c_str(), static_cast<int>(segment.size()))) {
      url += escaped;
      curl_free(escaped);
    }
    if (slash < absolutePath.size()) url += '/';
    start = slash + 1;
  }
  return url;
}

std::string FtpConnection::AbsolutePath(const std::string& name) const {
  if (!name.empty() && name[0] == '/') return name;
  std::string dir = cwd_.empty() ? "/" : cwd_;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

void FtpConnection::PrepareRequest(const std::string& remotePath) {
  CURL* h = Handle(curl_);
  curl_easy_setopt(h, CURLOPT_URL, UrlFor(remotePath).c_str());
  curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
  curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
  curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
  curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
  listing_ = nullptr;
  for (void** list : {&quotes_, &postQuotes_}) {
    if (*list) curl_slist_free_all(static_cast<curl_slist*>(*list));
    *list = nullptr;
  }
  total_ = 0;
  sent_ = 0;
}

bool FtpConnection::Open(const std::string& address, const std::string& user, const std::string& password) {
  if (busy_) return false;
  CloseHandle();
  cancelled_ = false;
  {
    std::lock_guard lock(replyMutex_);
    replies_.clear();
  }
  std::string host;
  int port = 21;
  if (!ParseFtpAddress(address, host, port) || !SafeForCommand(user) || !SafeForCommand(password)) {
    FailedLocally(FtpFailure::Network, Tr("FtpConnection", "The address is not a valid host name."));
    return false;
  }
  sftp_ = IsSftpAddress(address);
  hostKeyCheck_ = {host, port, options_.acceptedHostKey};
  tlsCheck_ = {host, port, options_.acceptedCertificate};
  curl_ = curl_easy_init();
  {
    std::lock_guard lock(multiMutex_);
    multi_ = curl_multi_init();
  }
  if (!curl_ || !multi_) {
    FailedLocally(FtpFailure::Network, Tr("FtpConnection", "The network functions could not be set up."));
    CloseHandle();
    return false;
  }
  origin_ = (sftp_ ? "sftp://" : "ftp://") + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
            std::to_string(port);
  CURL* h = Handle(curl_);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, sftp_ ? "sftp" : "ftp");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer_.get());
  curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &FtpConnection::OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &FtpConnection::OnRead);
  curl_easy_setopt(h, CURLOPT_READDATA, this);
  curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, &FtpConnection::OnSeek);
  curl_easy_setopt(h, CURLOPT_SEEKDATA, this);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &FtpConnection::OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &FtpConnection::OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
  if (sftp_) SetUpSftp();
  else SetPassive(options_.passive);
  if (options_.tls && !sftp_) SetUpTls();
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, options_.timeoutSeconds * 1000);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
  // FTP: 64 KB pieces of the file, read and written to the data connection while they
  // are still in the processor's cache (512 KB pieces cost a third more of its time, for
  // every byte is then fetched from memory twice). SFTP keeps a piece's packets under
  // way before their acknowledgements come back: over a distant line larger pieces
  // keep more of it busy.
  curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, sftp_ ? 512L * 1024 : 64L * 1024);
  curl_easy_setopt(h, CURLOPT_MAX_SEND_SPEED_LARGE, static_cast<curl_off_t>(std::max<int64_t>(options_.maxSendSpeed, 0)));
  if (const char* trace = std::getenv("TAMBERLY_FTP_TRACE"); trace && *trace) {
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &TraceLine);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  }

  PrepareRequest("/");
  int code = Perform();
  if (!curl_) return false;
  if (code != CURLE_OK) {
    Failed(code);
    CloseHandle();
    return false;
  }
  char* entry = nullptr;
  curl_easy_getinfo(h, CURLINFO_FTP_ENTRY_PATH, &entry);
  cwd_ = entry && *entry ? entry : "/";
  return true;
}

void FtpConnection::CloseHandle() {
  if (busy_) {
    // An event handler closes while a request waits: the request ends first.
    Cancel();
    closeWhenDone_ = true;
    return;
  }
  // The multi handle holds the connection: ending it says QUIT to the server.
  {
    std::lock_guard lock(multiMutex_);
    if (multi_) curl_multi_cleanup(Multi(multi_));
    multi_ = nullptr;
  }
  if (curl_) curl_easy_cleanup(Handle(curl_));
  curl_ = nullptr;
  for (void** list : {&quotes_, &postQuotes_}) {
    if (*list) curl_slist_free_all(static_cast<curl_slist*>(*list));
    *list = nullptr;
  }
  cwd_.clear();
}

void FtpConnection::Close() { CloseHandle(); }

bool FtpConnection::Quote(const std::vector<std::string>& commands) {
  if (!curl_ || busy_ || (cancelled_ && !cleaningUp_)) {
    if (cancelled_) FailedLocally(FtpFailure::Cancelled, Tr("FtpConnection", "Cancelled."));
    return false;
  }
  PrepareRequest("/");
  curl_slist* list = nullptr;
  for (const auto& c : commands) list = curl_slist_append(list, c.c_str());
  quotes_ = list;
  curl_easy_setopt(Handle(curl_), CURLOPT_QUOTE, list);
  int code = Perform();
  if (!curl_) return false;
  curl_easy_setopt(Handle(curl_), CURLOPT_QUOTE, nullptr);
  if (code == CURLE_OK) return true;
  Failed(code);
  return false;
}

bool FtpConnection::Commands(const std::vector<std::string>& commands, std::vector<Reply>& replies,
                             bool absolute) {
  // A request with relative names first returns to the known directory, so that a
  // connection curl had to open again (the server dropped the old one) starts from the
  // same place. Absolute names need no such reply.
  std::vector<std::string> sent;
  if (!absolute) sent.push_back("CWD " + cwd_);
  sent.insert(sent.end(), commands.begin(), commands.end());
  if (!Quote(sent)) return false;
  std::lock_guard lock(replyMutex_);
  if (replies_.size() < commands.size()) return false;
  replies.assign(replies_.end() - static_cast<long>(commands.size()), replies_.end());
  return true;
}

bool FtpConnection::ChangeDir(const std::string& directory) {
  if (!Carries(directory) || directory.empty()) return false;
  if (sftp_) return SftpChangeDir(directory);
  std::vector<Reply> replies;
  // "*" lets curl go on after a refusal instead of dropping the connection.
  if (!Commands({"*CWD " + directory, "PWD"}, replies)) return false;
  bool ok = IsPositive(replies[0].code);
  if (ok && replies[1].code == 257) {
    std::string dir = DirectoryOf257(replies[1].text);
    if (!dir.empty()) cwd_ = dir;
  }
  // The caller wants the answer to its own command, not to the PWD behind it.
  std::lock_guard lock(replyMutex_);
  replies_.assign(1, replies[0]);
  if (!ok) failure_ = FtpFailure::Refused;
  return ok;
}

bool FtpConnection::MakeDir(const std::string& directory) {
  if (!Carries(directory) || directory.empty()) return false;
  if (sftp_) return Quote({"mkdir " + SftpQuoted(AbsolutePath(directory))});
  std::vector<Reply> replies;
  if (!Commands({"*MKD " + directory}, replies)) return false;
  if (!IsPositive(replies[0].code)) failure_ = FtpFailure::Refused;
  return IsPositive(replies[0].code);
}

bool FtpConnection::Delete(const std::string& name) {
  if (!Carries(name) || name.empty()) return false;
  if (sftp_) return Quote({"rm " + SftpQuoted(AbsolutePath(name))});
  std::vector<Reply> replies;
  if (!Commands({"*DELE " + AbsolutePath(name)}, replies, true)) return false;
  if (!IsPositive(replies[0].code)) failure_ = FtpFailure::Refused;
  return IsPositive(replies[0].code);
}

FtpConnection& TheFtpConnection() {
  static FtpConnection connection;
  return connection;
}

bool FtpOpen(const std::string& host, const std::string& user, const std::string& password) {
  return TheFtpConnection().Open(host, user, password);
}

std::string FtpClose() {
  TheFtpConnection().Close();
  return LastFtpResponse();
}

bool FtpChangeDir(const std::string& directory) { return TheFtpConnection().ChangeDir(directory); }
bool FtpMakeDir(const std::string& directory) { return TheFtpConnection().MakeDir(directory); }

bool FtpSendFile(const std::string& remoteName, const std::string& localPath, int transferType) {
  return TheFtpConnection().SendFile(remoteName, localPath,
                                     transferType == 1 ? FtpTransferType::Ascii : FtpTransferType::Binary);
}

std::string FtpCurrentDir() { return TheFtpConnection().CurrentDir(); }
std::string LastFtpResponse() { return TheFtpConnection().LastResponse(); }
