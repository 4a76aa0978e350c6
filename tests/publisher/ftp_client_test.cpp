// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ftp_client.h"
#include "platform/known_certificates.h"

#include "tests/publisher/ftp_test_server.h"
#include "tests/support/temp_home.h"

#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// `after` is the number of file bytes let through before "drop-data" or "disk-full" strikes.
FtpTestServer::Options Misbehaving(const std::string& how, int after = 65536) {
  FtpTestServer::Options o;
  o.misbehave = how;
  o.after = after;
  return o;
}


}  // namespace

TEST(FtpAddress, HostAndPort) {
  // Without a port, 21 is expected. "::1" is a whole IPv6 address, not a host with a port, so a
  // port after such an address needs brackets, as in "[::1]:2100".
  struct Case {
    const char* address;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"ftp.example.com", true, "ftp.example.com", 21},
      {" ftp.example.com:2121 ", true, "ftp.example.com", 2121},
      {"ftp://127.0.0.1:990/", true, "127.0.0.1", 990},
      {"[::1]:2100", true, "::1", 2100},
      {"::1", true, "::1", 21},
      {"host:", false, "", 0},
      {"host:70000", false, "", 0},
      {"host:12a", false, "", 0},
      {"", false, "", 0},
      {"evil.com/x?y", false, "", 0},
      {"user@evil.com", false, "", 0},
      {"a b", false, "", 0},
  };
  for (const auto& c : cases) {
    std::string host;
    int port = 0;
    EXPECT_EQ(ParseFtpAddress(c.address, host, port), c.ok) << c.address;
    // For a refused address only the return value counts; the "" and 0 in those rows are not
    // compared.
    if (c.ok) {
      EXPECT_EQ(host, c.host) << c.address;
      EXPECT_EQ(port, c.port) << c.address;
    }
  }
}

// GoogleTest builds a new fixture object for each TEST_F, so every test gets its own server with
// an empty root. A fatal failure in SetUp skips the test body, so no test runs against a server
// that did not start.
class FtpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }
  bool Open(FtpConnection& c) { return c.Open(server.address(), server.user(), server.password()); }
  FtpTestServer server;
  TempHome home;
};

TEST_F(FtpClientTest, DirectoriesAndBothTransferTypesOnOneConnection) {
  FtpConnection ftp;
  ASSERT_TRUE(Open(ftp)) << ftp.LastResponse();
  EXPECT_EQ(ftp.CurrentDir(), "/");
  EXPECT_TRUE(ftp.MakeDir("site"));
  EXPECT_NE(ftp.LastResponse().find("257"), std::string::npos) << ftp.LastResponse();
  // The refused change must leave the connection in "/": the relative "site" that follows would
  // not be found from anywhere else.
  EXPECT_FALSE(ftp.ChangeDir("missing"));
  EXPECT_EQ(ftp.LastResponse().substr(0, 3), "550");
  ASSERT_TRUE(ftp.ChangeDir("site"));
  EXPECT_EQ(ftp.CurrentDir(), "/site");

  std::string crlf = home.Write("crlf.htm", "<p>a</p>\r\n<p>b</p>\r\n");
  std::string lf = home.Write("lf.txt", "one\ntwo\r\nthree\n");
  // The length 12 is needed because the data holds a NUL: built from the literal alone, the string
  // would end after the 8 bytes of "GIF89a\r\n".
  std::string bin = home.Write("logo.gif", std::string("GIF89a\r\n\0\n\r\xff", 12));
  EXPECT_TRUE(ftp.SendFile("index.htm", crlf, FtpTransferType::Ascii));
  EXPECT_TRUE(ftp.SendFile("lf.txt", lf, FtpTransferType::Ascii));
  // The same local file goes out once as ASCII and once as binary, both under an .htm name, so
  // only the transfer type can explain the different bytes on the server.
  EXPECT_TRUE(ftp.SendFile("raw.htm", crlf, FtpTransferType::Binary));
  // An absolute remote name works from within "/site" as well, and the type has switched between
  // ASCII and binary on the same connection by now.
  EXPECT_TRUE(ftp.SendFile("/site/logo.gif", bin, FtpTransferType::Binary));
  EXPECT_EQ(ftp.LastResponse().substr(0, 3), "226");
  // ASCII lines arrive in the server's own line ends (LF here); binary bytes as they are.
  EXPECT_EQ(server.Read("site/index.htm"), "<p>a</p>\n<p>b</p>\n");
  EXPECT_EQ(server.Read("site/lf.txt"), "one\ntwo\nthree\n");
  EXPECT_EQ(server.Read("site/raw.htm"), "<p>a</p>\r\n<p>b</p>\r\n");
  EXPECT_EQ(server.Read("site/logo.gif"), std::string("GIF89a\r\n\0\n\r\xff", 12));

  // Line ends split across the client's reads, and a lone CR. (A CR at the very end is
  // not checked: the test server holds back a final CR of an ASCII upload.)
  std::string many, expected;
  // Every seventh line, from i = 0 on, ends in LF alone and the others in CRLF, about 318 KB in
  // all. Both kinds must arrive with a single LF.
  for (int i = 0; i < 60000; ++i) {
    many += i % 7 ? "line\r\n" : "x\n";
    expected += i % 7 ? "line\n" : "x\n";
  }
  EXPECT_TRUE(ftp.SendFile("many.txt", home.Write("many.txt", many + "lone\rcr"), FtpTransferType::Ascii));
  std::string got = server.Read("site/many.txt");
  expected += "lone\rcr";
  // Finds the first differing byte, so a failure prints 20 bytes from there instead of two texts
  // of some 300 KB. The form with four iterators stops at the end of the shorter text, so a
  // cut-off upload is handled too, and the offset never exceeds got.size(), which substr needs.
  auto diff = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  EXPECT_TRUE(got == expected) << got.size() << " bytes instead of " << expected.size() << ", from byte "
                               << (diff.first - got.begin()) << ": "
                               << got.substr(static_cast<size_t>(diff.first - got.begin()), 20);

  EXPECT_FALSE(ftp.SendFile("nofolder/a.htm", crlf, FtpTransferType::Ascii)) << "no folders are made on the way";
  EXPECT_EQ(ftp.LastResponse().substr(0, 3), "550");
  EXPECT_FALSE(ftp.SendFile("a.htm", home.File("not-there.htm"), FtpTransferType::Ascii));
  ASSERT_TRUE(ftp.ChangeDir(".."));
  EXPECT_EQ(ftp.CurrentDir(), "/");
  ftp.Close();
  EXPECT_FALSE(ftp.IsOpen());
  EXPECT_FALSE(ftp.ChangeDir("site"));
}

TEST_F(FtpClientTest, NamesThatWouldStartAnotherCommandAreRefused) {
  FtpConnection ftp;
  ASSERT_TRUE(Open(ftp));
  ASSERT_TRUE(ftp.MakeDir("keep"));
  // CR LF ends a command on the control connection, so this name would reach the server as two
  // commands: one to make "x" and one to remove "keep". "keep" still there and "x" absent show
  // that neither half was carried out.
  EXPECT_FALSE(ftp.MakeDir("x\r\nRMD keep"));
  EXPECT_FALSE(ftp.ChangeDir("x\nRMD keep"));
  EXPECT_FALSE(ftp.SendFile("a\r\nRMD keep", home.Write("a.htm", "a"), FtpTransferType::Ascii));
  EXPECT_TRUE(server.Exists("keep"));
  EXPECT_FALSE(server.Exists("x"));
}

TEST_F(FtpClientTest, WrongPasswordKeepsTheServersReply) {
  FtpConnection ftp;
  EXPECT_FALSE(ftp.Open(server.address(), server.user(), "wrong"));
  // 530 is the server's reply to a failed login. A server that answers with a no counts as
  // Refused, while a connection that gets no answer, as on port 1 below, counts as Network and
  // leaves LastResponse empty.
  EXPECT_EQ(ftp.LastResponse().substr(0, 3), "530") << ftp.LastResponse();
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::Refused);
  EXPECT_FALSE(ftp.IsOpen());
  // Nobody listens on this port: no reply at all, and curl says why.
  FtpConnection none;
  EXPECT_FALSE(none.Open("127.0.0.1:1", "a", "b"));
  EXPECT_EQ(none.LastResponse(), "");
  EXPECT_EQ(none.LastFailure(), FtpFailure::Network);
  EXPECT_NE(none.FailureText().find("127.0.0.1 port 1"), std::string::npos) << none.FailureText();
}

TEST(FtpClientFailures, ConnectionsThatFailSayWhy) {
  FtpTestServer silent(Misbehaving("silent"));
  FtpTestServer huge(Misbehaving("huge-banner"));
  ASSERT_TRUE(silent.running()) << silent.error();
  ASSERT_TRUE(huge.running()) << huge.error();
  // Each row fails at a different stage: no listener, no such name (the .invalid domain is
  // reserved and never resolves), no greeting, and a greeting too long for curl. Only a part of
  // curl's text is compared.
  struct Case {
    std::string address;
    const char* reason;  // a part of curl's text
  } cases[] = {
      {"127.0.0.1:1", "Couldn't connect"},
      {"no-such-host.invalid", "resolve host"},
      {silent.address(), "time"},  // "server response timeout" or "Connection timed out ..."
      {huge.address(), "Too large"},
  };
  for (const auto& c : cases) {
    FtpConnection ftp;
    FtpOptions options;
    options.timeoutSeconds = 2;  // the silent server would take a user's whole minute
    ftp.SetOptions(options);
    EXPECT_FALSE(ftp.Open(c.address, "webmaster", "s3cret pass")) << c.address;
    EXPECT_EQ(ftp.LastFailure(), FtpFailure::Network) << c.address;
    EXPECT_FALSE(ftp.FailureText().empty()) << c.address;
    EXPECT_NE(ftp.FailureText().find(c.reason), std::string::npos) << c.address << ": " << ftp.FailureText();
    // Checked on every row, but meant for the oversized greeting: however much the server sends,
    // at most 255 bytes are kept.
    EXPECT_LE(ftp.LastResponse().size(), 255u);
  }
}

TEST(FtpClientFailures, CancelEndsAWaitForASilentServer) {
  FtpTestServer silent(Misbehaving("silent"));
  ASSERT_TRUE(silent.running()) << silent.error();
  FtpConnection ftp;
  // The default wait of a minute: only Cancel can end it early.
  QTimer::singleShot(0, [&] { ftp.Cancel(); });
  // The timer set above fires only while this thread processes Qt events, so the test passes only
  // if Open lets them run during its wait. The bound of 30 seconds is half the default timeout, so
  // a plain timeout can't pass for a cancel.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ftp.Open(silent.address(), "a", "b"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::Cancelled);
}

TEST_F(FtpClientTest, PassiveModeOnRequest) {
  FtpConnection ftp;
  // Without this the data connection is active: the server connects back to the client, which the
  // test with "refuse-active" relies on. Designated initializers must follow the order of the
  // fields in FtpOptions.
  ftp.SetOptions({.passive = true, .tls = false, .caFile = {}});
  ASSERT_TRUE(Open(ftp));
  EXPECT_TRUE(ftp.SendFile("p.htm", home.Write("p.htm", "x\r\n"), FtpTransferType::Ascii));
  EXPECT_EQ(server.Read("p.htm"), "x\n");
}

TEST(FtpClientThrottled, CancelStopsWithinTheFile) {
  FtpTestServer::Options options;
  options.throttle = 200 * 1024;  // a 4 MB file would take 20 s
  FtpTestServer server(options);
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string big = home.Write("big.bin", std::string(4 * 1024 * 1024, 'x'));
  FtpConnection ftp;
  ASSERT_TRUE(ftp.Open(server.address(), server.user(), server.password()));
  int64_t seen = 0;
  // Cancels from inside the send, and only once some bytes are out, so the stop falls within the
  // file and not before it. `total` must be the whole size from the first call on.
  ftp.SetProgressHandler([&](int64_t sent, int64_t total) {
    EXPECT_EQ(total, 4 * 1024 * 1024);
    seen = sent;
    if (sent > 0) ftp.Cancel();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ftp.SendFile("big.bin", big, FtpTransferType::Binary));
  auto took = std::chrono::steady_clock::now() - start;
  // Half of the 20 seconds the throttled upload would need, so a send that ran to its end can't
  // pass.
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_GT(seen, 0);
  // The cancel outlasts the send it stopped: later sends on this connection are refused as well,
  // until Open is called again.
  EXPECT_TRUE(ftp.Cancelled());
  EXPECT_FALSE(ftp.SendFile("small.htm", home.Write("s.htm", "s"), FtpTransferType::Ascii))
      << "nothing more is sent after Cancel";
  EXPECT_FALSE(server.Exists("small.htm"));
  // A new connection starts afresh.
  ASSERT_TRUE(ftp.Open(server.address(), server.user(), server.password()));
  // s.htm is already on disk: home.Write made it as an argument of the refused send above.
  EXPECT_TRUE(ftp.SendFile("small.htm", home.File("s.htm"), FtpTransferType::Ascii));
}

// Debian's pyftpdlib drops TLS data connections right after their handshake (curl's own
// command-line client fails the same way), so this checks the protected login and the
// certificate check; the directory commands still run on the protected control connection.
TEST(FtpClientTls, ExplicitTlsChecksTheServersCertificate) {
  FtpTestServer::Options options;
  options.tls = true;
  FtpTestServer server(options);
  ASSERT_TRUE(server.running()) << server.error();
  FtpConnection untrusted;
  untrusted.SetOptions({.passive = false, .tls = true, .caFile = {}});
  EXPECT_FALSE(untrusted.Open(server.address(), server.user(), server.password()))
      << "an unknown certificate is not accepted";
  // The server's last word was its yes to TLS; the reason is curl's.
  EXPECT_EQ(untrusted.LastResponse().substr(0, 3), "234");
  EXPECT_EQ(untrusted.LastFailure(), FtpFailure::CertificateUnknown);
  EXPECT_NE(untrusted.FailureText().find("certificate"), std::string::npos) << untrusted.FailureText();
  EXPECT_EQ(untrusted.ServerCertificate().size(), 95u) << "its SHA-256 fingerprint, to show";
  EXPECT_EQ(untrusted.CertificateProblem(), "self-signed certificate");
  // The site's own bundle vouches for it: no question, nothing kept.
  FtpConnection ftp;
  ftp.SetOptions({.passive = true, .tls = true, .caFile = server.certificate()});
  ASSERT_TRUE(ftp.Open(server.address(), server.user(), server.password())) << ftp.LastResponse();
  EXPECT_TRUE(ftp.MakeDir("secure"));
  EXPECT_TRUE(ftp.ChangeDir("secure"));
  EXPECT_EQ(ftp.CurrentDir(), "/secure");
  EXPECT_TRUE(server.Exists("secure"));
}

// A send under a temporary name: what arrives under the real name is whole or nothing,
// and no temporary file stays behind.
TEST(FtpClientSends, TemporaryNamesLeaveNothingPartialBehind) {
  TempHome home;
  std::string big = home.Write("big.bin", std::string(1024 * 1024, 'b'));
  std::string page = home.Write("page.htm", "<p>\r\n");
  struct Case {
    const char* misbehave;
    bool sent;
    FtpFailure failure;
  } cases[] = {
      {"", true, FtpFailure::None},
      {"refuse-rename", false, FtpFailure::RenameRefused},
      {"drop-data", false, FtpFailure::Network},
      // The server closes the data connection and says 426; curl may find the closed
      // connection before it reads the reply.
      {"disk-full", false, FtpFailure::Refused},
  };
  for (const auto& c : cases) {
    FtpTestServer server(Misbehaving(c.misbehave, 200 * 1024));
    ASSERT_TRUE(server.running()) << server.error();
    std::filesystem::create_directories(server.root() + "/site");
    std::ofstream(server.root() + "/site/big.bin") << "the old file";
    FtpConnection ftp;
    ASSERT_TRUE(ftp.Open(server.address(), server.user(), server.password())) << c.misbehave;
    ASSERT_TRUE(ftp.ChangeDir("site"));
    EXPECT_EQ(ftp.SendFile("big.bin", big, FtpTransferType::Binary, ".big.bin.part"), c.sent) << c.misbehave;
    bool either = c.failure == FtpFailure::Refused && ftp.LastFailure() == FtpFailure::Network;
    if (!either) {
      EXPECT_EQ(ftp.LastFailure(), c.failure) << c.misbehave << ": " << ftp.FailureText() << ftp.LastResponse();
    }
    EXPECT_TRUE(server.Read("site/big.bin") == (c.sent ? std::string(1024 * 1024, 'b') : "the old file"))
        << c.misbehave << ": " << server.Read("site/big.bin").size() << " bytes";
    // A large file's beginning that broke off is kept for a resume, only under its
    // temporary name, until the caller gives the file up.
    EXPECT_EQ(ftp.HasPartial(), ftp.FailureIsTransient()) << c.misbehave;
    if (ftp.HasPartial()) {
      EXPECT_TRUE(server.Exists("site/.big.bin.part")) << c.misbehave;
      ftp.DropPartial();
    }
    EXPECT_EQ(server.Files(), std::vector<std::string>{"site/big.bin"}) << c.misbehave;
    if (c.failure == FtpFailure::RenameRefused) {
      EXPECT_EQ(ftp.LastResponse().substr(0, 3), "502");
    }
    if (ftp.LastFailure() == FtpFailure::Refused) {
      EXPECT_EQ(ftp.LastResponse().substr(0, 3), "426") << "the server's word for its full disk";
    }
    // The connection goes on after a failure (curl makes a new one after a drop); a
    // full disk stays full.
    if (std::string(c.misbehave) != "disk-full") {
      EXPECT_TRUE(ftp.SendFile("page.htm", page, FtpTransferType::Ascii)) << c.misbehave << ftp.FailureText();
    }
  }
}

TEST_F(FtpClientTest, OnlyRegularFilesAreSent) {
  std::string pipe = home.File("pipe.htm");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directories(home.File("folder.htm"));
  FtpConnection ftp;
  ASSERT_TRUE(Open(ftp));
  // Opening a named pipe for reading would wait for a writer, for good.
  for (const std::string& local : {pipe, home.File("folder.htm")}) {
    EXPECT_FALSE(ftp.SendFile("x.htm", local, FtpTransferType::Ascii, ".x.htm.part")) << local;
    EXPECT_EQ(ftp.LastFailure(), FtpFailure::NotRegularFile) << local;
    EXPECT_NE(ftp.FailureText().find(local), std::string::npos) << ftp.FailureText();
  }
  EXPECT_NE(ftp.FailureText().find("a folder"), std::string::npos) << ftp.FailureText();
  EXPECT_FALSE(ftp.SendFile("x.htm", home.File("missing.htm"), FtpTransferType::Ascii));
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::LocalFile);
  // A file that fails while it is read (its first page is not mapped): the partial
  // upload goes too.
  EXPECT_FALSE(ftp.SendFile("x.htm", "/proc/self/mem", FtpTransferType::Ascii, ".x.htm.part"));
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::LocalFile) << ftp.FailureText();
  EXPECT_EQ(ftp.FailureText(), "it could not be read to its end");
  EXPECT_TRUE(server.Files().empty());
  EXPECT_TRUE(ftp.SendFile("x.htm", home.Write("x.htm", "x"), FtpTransferType::Ascii)) << "the connection goes on";
}

TEST(FtpClientSends, ActiveDataConnectionsThatCannotBeMade) {
  TempHome home;
  std::string page = home.Write("page.htm", "p");
  // Two ways for an active data connection to fail, which the client must report alike as
  // DataConnection.
  for (const char* how : {"refuse-active", "unreachable-client"}) {
    FtpTestServer server(Misbehaving(how));
    ASSERT_TRUE(server.running()) << server.error();
    FtpConnection ftp;
    ASSERT_TRUE(ftp.Open(server.address(), server.user(), server.password()));
    EXPECT_FALSE(ftp.SendFile("page.htm", page, FtpTransferType::Ascii)) << how;
    EXPECT_EQ(ftp.LastFailure(), FtpFailure::DataConnection) << how << ": " << ftp.FailureText();
    // Switching to passive takes effect on the open connection: the next send works without a new
    // Open.
    ftp.SetPassive(true);
    EXPECT_TRUE(ftp.SendFile("page.htm", page, FtpTransferType::Ascii)) << how << ": " << ftp.FailureText();
    EXPECT_EQ(server.Read("page.htm"), "p");
  }
}

TEST(FtpClientSends, CancelWhileTheServerStalls) {
  FtpTestServer server(Misbehaving("stall-stor"));
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string page = home.Write("page.htm", "p");
  FtpConnection ftp;
  ftp.SetOptions({.passive = true, .tls = false, .caFile = {}});
  ASSERT_TRUE(ftp.Open(server.address(), server.user(), server.password()));
  // The handler runs while the send waits for the server's answer to STOR.
  ftp.SetProgressHandler([&](int64_t, int64_t) { ftp.Cancel(); });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ftp.SendFile("page.htm", page, FtpTransferType::Ascii, ".page.htm.part"));
  // The cancel has to break off the wait for a reply that doesn't come, well before the default
  // timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "not the minute of the timeout";
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::Cancelled);
  EXPECT_FALSE(server.Exists("page.htm"));
}

// known_certificates as the FTPS check reads it: by server and port, any case of the
// fingerprint, comments and lines it cannot make out passed over.
TEST(KnownCertificates, WhatTheFileSaysOfACertificate) {
  const std::string a = "89:98:FB:60:63:5E:C3:E2:BF:F2:20:91:EB:F9:7F:CD:B1:B1:F4:7E:EB:5E:02:60:F9:AB:51:FD:99:12:B7:2D";
  const std::string b = "00:98:FB:60:63:5E:C3:E2:BF:F2:20:91:EB:F9:7F:CD:B1:B1:F4:7E:EB:5E:02:60:F9:AB:51:FD:99:12:B7:2D";
  std::string lower = a;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    std::string text;
    KnownCertificate expected;
  } cases[] = {
      {"", KnownCertificate::Unknown},
      {"[127.0.0.1]:2121 SHA256 " + a + "\n", KnownCertificate::Known},
      {"[127.0.0.1]:2121 sha256 " + lower + "\n", KnownCertificate::Known},
      {"[127.0.0.1]:2121 SHA256 " + b + "\n", KnownCertificate::Changed},
      {"[127.0.0.1]:21 SHA256 " + b + "\n127.0.0.1:2121 SHA256 " + b + "\n", KnownCertificate::Unknown},
      {"# [127.0.0.1]:2121 SHA256 " + b + "\nbad\n\n[127.0.0.1]:2121 MD5 " + b + "\n[127.0.0.1]:2121 SHA256 " + a,
       KnownCertificate::Known},
      {"[127.0.0.1]:2121 SHA256 " + b + "\n[127.0.0.1]:2121 SHA256 " + a + "\n", KnownCertificate::Known},
  };
  for (const auto& c : cases) EXPECT_EQ(LookUpCertificate(c.text, "127.0.0.1", 2121, a), c.expected) << c.text;
  EXPECT_EQ(CertificateFingerprint(""), "E3:B0:C4:42:98:FC:1C:14:9A:FB:F4:C8:99:6F:B9:24:27:AE:41:E4:64:9B:93:4C:A4:95:99:1B:78:52:B8:55");
}
