#include "platform/ftp_client.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cctype>
#include <cstdio>
#include <thread>

namespace {

CURL* Handle(void* p) { return static_cast<CURL*>(p); }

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

}  // namespace

bool ParseFtpAddress(const std::string& address, std::string& host, int& port) {
  std::string text = address;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.size() >= 6 && (text.compare(0, 6, "ftp://") == 0 || text.compare(0, 6, "FTP://") == 0))
    text.erase(0, 6);
  while (!text.empty() && text.back() == '/') text.pop_back();
  port = 21;
  std::string portText;
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    if (close == std::string::npos) return false;
    host = text.substr(1, close - 1);
    std::string rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':' || rest.size() == 1) return false;
      portText = rest.substr(1);
    }
    for (char c : host)
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
  } else {
    size_t colon = text.find(':');
    // More than one colon is a bare IPv6 address, which has no port.
    bool onePort = colon != std::string::npos && text.find(':', colon + 1) == std::string::npos;
    host = onePort ? text.substr(0, colon) : text;
    if (onePort) {
      portText = text.substr(colon + 1);
      if (portText.empty()) return false;
    }
    for (char c : host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_' && c != ':' &&
          static_cast<unsigned char>(c) < 0x80)
        return false;
  }
  if (host.empty()) return false;
  if (!portText.empty()) {
    if (portText.size() > 5) return false;
    for (char c : portText)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    port = std::stoi(portText);
    if (port < 1 || port > 65535) return false;
  }
  return true;
}

FtpConnection::FtpConnection() { InitCurlOnce(); }

FtpConnection::~FtpConnection() {
  closeWhenDone_ = false;
  CloseHandle();
}

void FtpConnection::Cancel() { cancelled_ = true; }

std::string FtpConnection::LastResponse() const {
  std::lock_guard lock(replyMutex_);
  if (replies_.empty()) return {};
  const std::string& text = replies_.back().text;
  return text.size() > 255 ? text.substr(0, 255) : text;
}

size_t FtpConnection::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* c = static_cast<FtpConnection*>(self);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::lock_guard lock(c->replyMutex_);
  if (!c->partialReply_.empty()) c->partialReply_ += "\r\n";
  c->partialReply_ += line;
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
    size_t n = std::fread(buffer, 1, room, up.file);
    if (n == 0 && std::ferror(up.file)) return CURL_READFUNC_ABORT;
    c->sent_ += static_cast<int64_t>(n);
    return n;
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
      if (std::ferror(up.file)) return CURL_READFUNC_ABORT;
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
  return static_cast<FtpConnection*>(self)->cancelled_ ? 1 : 0;
}

int FtpConnection::Perform() {
  CURL* h = Handle(curl_);
  {
    std::lock_guard lock(replyMutex_);
    replies_.clear();
    partialReply_.clear();
  }
  failureText_.clear();
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return curl_easy_perform(h);

  busy_ = true;
  std::atomic<bool> done{false};
  int result = CURLE_OK;
  QEventLoop loop;
  QTimer tick;
  tick.setInterval(100);
  QObject::connect(&tick, &QTimer::timeout, &loop, [this] {
    if (progressHandler_ && total_ > 0) progressHandler_(sent_, total_);
  });
  std::thread worker([&] {
    result = curl_easy_perform(h);
    done = true;
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  tick.start();
  loop.exec();
  // The loop also ends early when the application quits: then stop the transfer.
  if (!done) cancelled_ = true;
  worker.join();
  busy_ = false;
  if (closeWhenDone_) {
    closeWhenDone_ = false;
    CloseHandle();
  }
  return result;
}

void FtpConnection::SetFailureText(int curlCode) {
  failureText_ = cancelled_ ? "Cancelled." : curl_easy_strerror(static_cast<CURLcode>(curlCode));
}

std::string FtpConnection::UrlFor(const std::string& absolutePath) const {
  // Two slashes after the host make the path absolute on the server.
  std::string url = origin_ + "/";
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
  curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
  if (quotes_) {
    curl_slist_free_all(static_cast<curl_slist*>(quotes_));
    quotes_ = nullptr;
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
    failureText_ = "The address is not a valid host name.";
    return false;
  }
  curl_ = curl_easy_init();
  if (!curl_) return false;
  origin_ = "ftp://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
  CURL* h = Handle(curl_);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &FtpConnection::OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &FtpConnection::OnRead);
  curl_easy_setopt(h, CURLOPT_READDATA, this);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &FtpConnection::OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
  if (options_.passive) {
    curl_easy_setopt(h, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
  } else {
    curl_easy_setopt(h, CURLOPT_FTPPORT, "-");  // active, on the address of the control connection
  }
  if (options_.tls) {
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!options_.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options_.caFile.c_str());
  }
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, options_.timeoutSeconds * 1000);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
  if (qEnvironmentVariableIsSet("TAMBERLY_FTP_TRACE")) {
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &TraceLine);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  }

  PrepareRequest("/");
  int code = Perform();
  if (!curl_) return false;
  if (code != CURLE_OK) {
    SetFailureText(code);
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
    cancelled_ = true;
    closeWhenDone_ = true;
    return;
  }
  if (curl_) curl_easy_cleanup(Handle(curl_));  // says QUIT to the server
  curl_ = nullptr;
  if (quotes_) curl_slist_free_all(static_cast<curl_slist*>(quotes_));
  quotes_ = nullptr;
  cwd_.clear();
}

void FtpConnection::Close() { CloseHandle(); }

bool FtpConnection::Commands(const std::vector<std::string>& commands, std::vector<Reply>& replies) {
  if (!curl_ || busy_ || cancelled_) {
    if (cancelled_) failureText_ = "Cancelled.";
    return false;
  }
  PrepareRequest("/");
  // Each request first returns to the known directory, so that a connection curl had
  // to open again (the server dropped the old one) starts from the same place.
  curl_slist* list = curl_slist_append(nullptr, ("CWD " + cwd_).c_str());
  for (const auto& c : commands) list = curl_slist_append(list, c.c_str());
  quotes_ = list;
  curl_easy_setopt(Handle(curl_), CURLOPT_QUOTE, list);
  int code = Perform();
  if (!curl_) return false;
  curl_easy_setopt(Handle(curl_), CURLOPT_QUOTE, nullptr);
  if (code != CURLE_OK) {
    SetFailureText(code);
    return false;
  }
  std::lock_guard lock(replyMutex_);
  if (replies_.size() < commands.size()) return false;
  replies.assign(replies_.end() - static_cast<long>(commands.size()), replies_.end());
  return true;
}

bool FtpConnection::ChangeDir(const std::string& directory) {
  if (!SafeForCommand(directory) || directory.empty()) return false;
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
  return ok;
}

bool FtpConnection::MakeDir(const std::string& directory) {
  if (!SafeForCommand(directory) || directory.empty()) return false;
  std::vector<Reply> replies;
  if (!Commands({"*MKD " + directory}, replies)) return false;
  return IsPositive(replies[0].code);
}

bool FtpConnection::SendFile(const std::string& remoteName, const std::string& localPath, FtpTransferType type) {
  if (!curl_ || busy_ || cancelled_ || !SafeForCommand(remoteName) || remoteName.empty()) return false;
  std::FILE* file = std::fopen(localPath.c_str(), "rb");
  if (!file) {
    failureText_ = "The local file could not be read.";
    std::lock_guard lock(replyMutex_);
    replies_.clear();
    return false;
  }
  PrepareRequest(AbsolutePath(remoteName));
  CURL* h = Handle(curl_);
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  upload_ = Upload{file, type == FtpTransferType::Ascii, false};
  total_ = size > 0 ? size : 0;
  curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, upload_.ascii ? 1L : 0L);
  // An ASCII upload changes its line ends, so only a binary one knows its size.
  if (!upload_.ascii) curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(total_));
  int code = Perform();
  std::fclose(file);
  upload_ = Upload{};
  if (!curl_) return false;
  if (code != CURLE_OK) {
    SetFailureText(code);
    return false;
  }
  return true;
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
