// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/console_run.h"

#include "publisher/hand_off.h"
#include "platform/secret_store.h"
#include "publisher/remote_names.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"
#include "shared/translation.h"

#include <cstring>
#include <ctime>
#include <iostream>

namespace {

// Serves publisher runs that have no window. FindConnection settles server, login and password
// first, and ApplyRunOptions then puts the transport settings into the same profile. ConsoleView
// writes progress to the stream it was given, while BatchPrompter writes questions to standard
// error together with the answers it picks itself. TimestampedLines can sit under such a stream
// and put the time before each line. The connection count is kept under the registry key built
// here and shared by its reader and writer.
const std::string& PublisherKey() {
  static const std::string key = std::string(kProductKey) + "\\publisher";
  return key;
}

constexpr int kDefaultConnections = 4;

// Picks the answer that declines, so an unattended run goes no further than its options allow.
// Where a Cancel button exists it wins over No: YesNoCancel gives Cancel, plain YesNo gives No.
// The return after the switch covers a value outside the enumerators.
Answer SafeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
    case Buttons::YesToAllNoCancel: return Answer::Cancel;
  }
  return Answer::Cancel;
}

std::string AnswerText(Answer a) {
  switch (a) {
    case Answer::Ok: return Tr("BatchPrompter", "OK");
    case Answer::Cancel: return Tr("BatchPrompter", "Cancel");
    case Answer::Abort: return Tr("BatchPrompter", "Abort");
    case Answer::Retry: return Tr("BatchPrompter", "Retry");
    case Answer::Ignore: return Tr("BatchPrompter", "Ignore");
    case Answer::Yes: return Tr("BatchPrompter", "Yes");
    case Answer::No: return Tr("BatchPrompter", "No");
    case Answer::YesToAll: return Tr("BatchPrompter", "Yes to All");
  }
  return "";
}

// The terminal and the log get plain line ends.
std::string Lines(std::string text) {
  ReplaceAll(text, "\r\n", "\n");
  return text;
}

}  // namespace

void ConsoleView::SetStatus(const std::string& text) {
  // Only direct repeats are dropped: A, A, B, A prints A, B, A. last_ starts empty, so an empty
  // first status prints nothing.
  if (text != last_) out_ << text << std::endl;
  last_ = text;
}

// A file's name may hold control characters that a terminal would act on.
void ConsoleView::SetLocalLine(const std::string& text) { out_ << "  " << EscapeControlCharacters(text) << std::endl; }
void ConsoleView::SetRemoteLine(const std::string& text) { out_ << "  " << EscapeControlCharacters(text) << std::endl; }

Answer BatchPrompter::Ask(const Message& message) {
  std::cerr << (message.title.empty() ? "" : message.title + ": ") << Lines(message.text) << std::endl;
  // A mere notice has nothing to decide, so no "Answered" line follows it.
  if (message.buttons == Buttons::Ok) return Answer::Ok;
  // The default stands unless a matching option below is set.
  Answer answer = SafeAnswer(message.buttons);
  std::string why = Tr("BatchPrompter", "the answer that changes nothing, without a window");
  // The options that answer a question, and the one a log should point to.
  struct Option {
    bool (*asks)(const Message&);
    bool set;
    const char* name;
  } options[] = {{IsCreateFolderQuestion, commandLine_.createDirs, "--create-dirs"},
                 {IsNewHostKeyQuestion, commandLine_.acceptNewHostKey, "--accept-new-host-key"},
                 {IsNewCertificateQuestion, commandLine_.acceptNewCertificate, "--accept-new-certificate"}};
  // An option counts only when its predicate recognises the message, so --create-dirs cannot
  // confirm a new host key. Unset, it leaves the answer alone and adds a hint: a YesNo folder
  // question logs "Answered: No (the answer that changes nothing, without a window; --create-dirs
  // answers Yes)".
  for (const Option& o : options) {
    if (!o.asks(message)) continue;
    if (o.set) answer = Answer::Yes;
    why = o.set ? std::string(o.name) : Fill(Tr("BatchPrompter", "%1; %2 answers Yes"), {why, o.name});
  }
  std::cerr << "  " << Fill(Tr("BatchPrompter", "Answered: %1 (%2)"), {AnswerText(answer), why}) << std::endl;
  return answer;
}

SiteConnection FindConnection(PublishProfile& profile, Prompter& prompter) {
  const std::string handOffPath = HandOffPath();
  // Noted before anything is read, since the file has to be removed below whichever source
  // supplies the connection.
  const bool handedOver = FileExists(handOffPath);
  std::string problem, note;
  // Without a window nobody could answer the keyring's unlock prompt.
  SiteConnection found = ConnectionFromBaseFolders(profile, DesktopKeyring(), false, problem, &note);
  if (!note.empty()) prompter.Ask({note, "Publisher", Buttons::Ok, Icon::Exclamation, 0});
  // The hand-off is consulted only when no base folder matched. A site that was found but lacks
  // its password stays NoPassword and does not fall back to the file.
  if (found == SiteConnection::NoSite && handedOver) {
    HandOff handOff = ReadHandOff(handOffPath);
    ApplyConnection(handOff, profile);
    // ApplyConnection has to run first: the host tested here comes from the hand-off, and an empty
    // one counts as no server at all.
    found = profile.host.empty() ? SiteConnection::NoSite
                                 : PasswordOfHandOff(handOff, profile, DesktopKeyring(), false, problem);
  }
  // Comes after the last read of the file and before the error messages, so the file is gone on
  // the failing paths too.
  if (handedOver) RemoveHandOff(handOffPath);
  if (found == SiteConnection::NoSite)
    prompter.Ask({Fill(Tr("BatchPrompter", "No base folder of the editor is %1, and no publish information was handed "
                                           "over: there is no server to send to."),
                       {profile.baseDir.empty() ? "/" : profile.baseDir}),
                  Tr("BatchPrompter", "Publisher"), Buttons::Ok, Icon::Critical, 0});
  if (found == SiteConnection::NoPassword)
    prompter.Ask({Fill(Tr("BatchPrompter", "The login has no password. %1"), {problem}), Tr("BatchPrompter", "Publisher"),
                  Buttons::Ok, Icon::Critical, 0});
  return found;
}

void ApplyRunOptions(const PublishCommandLine& commandLine, PublishProfile& profile) {
  // Zero or less means --parallel sets nothing. The 1 to 16 range of the stored setting is not
  // applied to a count from the command line.
  profile.connections = commandLine.parallel > 0 ? commandLine.parallel : StoredConnections();
  profile.sendRate = commandLine.limitRate;
  profile.excludes = commandLine.excludes;
}

// Writes the time when the first character of a line arrives, not when the previous line ends. So
// the stamp tells when the line began, and no lone stamp trails the last line. False means the
// target did not take the whole stamp.
bool TimestampedLines::Stamp() {
  if (!lineStart_) return true;
  lineStart_ = false;
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm utc {};
  ::gmtime_r(&now, &utc);
  size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
  return target_->sputn(stamp, static_cast<std::streamsize>(n)) == static_cast<std::streamsize>(n);
}

// This class sets up no buffer, so single characters arrive here one by one. An end-of-file
// argument carries no character and reports success without writing.
int TimestampedLines::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  if (!Stamp()) return traits_type::eof();
  lineStart_ = c == '\n';
  return target_->sputc(static_cast<char>(c));
}

// Passes the text on in pieces that end at a newline, so each line can get its stamp. "ab\ncd"
// goes out as "ab\n" and "cd", each after a stamp, and lineStart_ ends false so that later text
// continues the second line. The result counts characters of the text only, never the stamps, as
// the stream compares it with n.
std::streamsize TimestampedLines::xsputn(const char* text, std::streamsize n) {
  std::streamsize done = 0;
  while (done < n) {
    if (!Stamp()) return done;
    const char* end = static_cast<const char*>(std::memchr(text + done, '\n', static_cast<size_t>(n - done)));
    std::streamsize part = end ? end - (text + done) + 1 : n - done;
    if (target_->sputn(text + done, part) != part) return done;
    done += part;
    lineStart_ = end != nullptr;
  }
  return done;
}

int StoredConnections() {
  // The range is checked on reading: a stored 16 is used, while 0 or 17 gives the default of 4.
  // StoreConnections writes its number unchecked.
  int n = CountOf(RegReadString(RegRoot::LocalMachine, PublisherKey(), "Connections"));
  return n >= 1 && n <= 16 ? n : kDefaultConnections;
}

void StoreConnections(int connections) {
  RegWriteString(RegRoot::LocalMachine, PublisherKey(), "Connections", std::to_string(connections));
}
