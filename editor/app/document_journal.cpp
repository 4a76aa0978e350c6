// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/document_journal.h"

#include "editor/app/window_host.h"
#include "editor/recovery/journal_writer.h"
#include "editor/view/rich_edit.h"
#include "shared/atomic_write.h"
#include "shared/file_read.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/recovery_files.h"
#include "shared/rescue_copy.h"
#include "shared/translation.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// The journal reaches the disk once typing pauses this long, and at the latest this long
// after the first edit it does not hold yet.
constexpr int64_t kPauseMs = 1000;
constexpr int64_t kAtMostMs = 3000;
// A journal grown far beyond its text is written anew as the text.
constexpr uint64_t kCompactFrom = 8u << 20;

int64_t NowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

JournalIdentity JournalIdentityOf(const FileIdentity& id) {
  return {id.exists, id.device, id.inode, id.size, id.modifiedSeconds, id.modifiedNanos};
}

std::string WhenWritten(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return Tr("Recovery", "an earlier run");
  return QLocale().toString(QDateTime::fromSecsSinceEpoch(st.st_mtime), QLocale::ShortFormat).toStdString();
}

// The start of the character holding the byte at `at`.
size_t CharacterStart(const std::string& text, size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// What the recovered text holds where it differs from the page as it stands: the changed
// stretch with a little of the text around it, so that the user sees what comes back.
std::string ChangedStretch(const std::string& now, const std::string& recovered) {
  size_t head = 0;
  while (head < now.size() && head < recovered.size() && now[head] == recovered[head]) ++head;
  size_t tail = 0;
  while (tail < now.size() - head && tail < recovered.size() - head &&
         now[now.size() - 1 - tail] == recovered[recovered.size() - 1 - tail])
    ++tail;
  constexpr size_t kAround = 40, kLongest = 300;
  size_t from = CharacterStart(recovered, head > kAround ? head - kAround : 0);
  size_t to = std::min(recovered.size(), recovered.size() - tail + kAround);
  bool cut = to - from > kLongest;
  if (cut) to = from + kLongest;
  to = CharacterStart(recovered, to);
  std::string stretch = recovered.substr(from, to - from);
  if (recovered.size() - tail == head) stretch = Tr("Recovery", "(a part of the page was removed)");
  return (from > 0 ? "..." : "") + stretch + (cut || to < recovered.size() ? "..." : "");
}

std::string ReadJournalFile(const std::string& file) {
  std::string bytes;
  return ReadRegularFile(file, bytes) == ReadResult::Whole ? bytes : std::string();
}

}  // namespace

DocumentJournal::DocumentJournal(WindowHost& host, Document& document, RichEdit& view)
    : host_(host), document_(document), view_(view), journal_(std::make_unique<JournalWriter>()) {
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { Flush(); });
  document_.AddListener(this);
}

DocumentJournal::~DocumentJournal() { document_.RemoveListener(this); }

void DocumentJournal::Note(const std::string& text) {
  if (host_.Busy() && startupNote) startupNote(text);  // what the start-up shows last
  host_.SetStatus(text);
}

void DocumentJournal::TextEdited(const TextEdit& edit) {
  if (loading_) return;  // a page being shown is its file's text
  if (!journal_->Active()) {
    std::string file = document_.Untitled() ? UntitledJournalFile() : JournalFileOf(document_.Path());
    if (file.empty()) return;  // no recovery folder can be made: the editor works on without
    JournalHead head;
    head.page = document_.Path();
    head.identity = JournalIdentityOf(document_.Identity());
    // The edits start from the file's text where the editor holds it as read; otherwise (an
    // untitled page, a page moved meanwhile, characters the file's encoding writes as
    // references) the journal starts with the whole text.
    bool fromFile = fromFile_ && !document_.Untitled() && HoldsEveryCharacter(document_.Encoding());
    head.baseLength = fromFile ? document_.StoreSize() + edit.removed - edit.inserted.size() : 0;
    journal_->Start(file, head);
    if (!fromFile) {
      journal_->AppendText(document_.StoreText());
      ScheduleFlush();
      return;
    }
  }
  journal_->AppendEdit(edit.at, edit.removed, edit.inserted);
  ScheduleFlush();
}

void DocumentJournal::ScheduleFlush() {
  int64_t now = NowMs();
  if (pendingSince_ < 0) pendingSince_ = now;
  int64_t wait = std::min(kPauseMs, kAtMostMs - (now - pendingSince_));
  timer_->start(static_cast<int>(std::max<int64_t>(0, wait)));
}

void DocumentJournal::Flush() {
  timer_->stop();
  pendingSince_ = -1;
  if (!journal_->Active()) return;
  if (journal_->Size() > kCompactFrom && journal_->Size() > 3 * document_.StoreSize()) journal_->Compact(document_.StoreText());
  else journal_->Flush();
}

void DocumentJournal::Discard(bool nextFromFile) {
  timer_->stop();
  pendingSince_ = -1;
  journal_->Discard();
  fromFile_ = nextFromFile;
}

void DocumentJournal::StartFromWholeText() {
  if (!journal_->Active()) fromFile_ = false;
}

// A write in place cut short leaves the complete copy of what was being written: offered
// back before the page is read.
void DocumentJournal::OfferRescueCopy(const std::string& path) {
  auto copy = FindRescueCopy(path);
  if (!copy) return;
  std::string now;
  if (ReadRegularFile(path, now) == ReadResult::Whole && now == copy->bytes) {
    RemoveRescueCopy(path);  // the write finished after all
    return;
  }
  std::string name = FileNameOfPath(path);
  Answer answer = host_.Prompts().Ask({Fill(Tr("Recovery", "%1 was being saved when the editor stopped, and may hold only part of its new "
                                                     "text.\r\nA complete copy of the text that was being saved was kept.\r\nPut it back into %1?"),
                                      {name}),
                                 Tr("Recovery", "Recover"), Buttons::YesNo, Icon::Exclamation, 0});
  if (answer != Answer::Yes) {
    SetRescueCopyAside(*copy);
    return;
  }
  int error = 0;
  if (AtomicWriteFile(path, copy->bytes, -1, &error)) {
    RemoveRescueCopy(path);
    return;
  }
  host_.Prompts().Ask({Tr("Recovery", "An error occured while saving file.") + "\r\n" + std::strerror(error), Tr("Recovery", "Error"), Buttons::Ok,
                 Icon::Critical, 0});
}

bool DocumentJournal::RecoverText(const std::string& journal, const std::string& name, const std::string& now,
                             const std::string& text, const std::function<void()>& beforeRecovering) {
  if (text == now) {
    std::remove(journal.c_str());
    return false;
  }
  Message question{Fill(Tr("Recovery", "Recover the unsaved changes of %1 from %2?\r\n\r\nThe page would read:\r\n%3"
                                       "\r\n\r\nYes recovers them, No discards them, Cancel keeps them aside unused."),
                        {name, WhenWritten(journal), ChangedStretch(now, text)}),
                   Tr("Recovery", "Recover"), Buttons::YesNoCancel, Icon::Question, 0};
  switch (host_.Prompts().Ask(question)) {
    case Answer::Yes: {
      // One change, which Undo takes back; its journal takes the old one's place.
      if (beforeRecovering) beforeRecovering();
      document_.ReplaceWholeText(text, view_.Selected());
      Flush();
      if (journal_->File() != journal) std::remove(journal.c_str());
      Note(Fill(Tr("Recovery", "Recovered the unsaved changes of %1"), {name}));
      return true;
    }
    case Answer::No:
      std::remove(journal.c_str());
      return false;
    default:
      SetJournalAside(journal);
      return false;
  }
}

void DocumentJournal::OfferRecovery() {
  if (document_.Untitled()) return;
  std::string file = JournalFileOf(document_.Path());
  struct stat st {};
  if (file.empty() || ::stat(file.c_str(), &st) != 0 || JournalInUse(file)) return;
  std::string name = FileNameOfPath(document_.Path());
  auto journal = ReadJournal(ReadJournalFile(file));
  std::optional<std::string> text;
  // Only a journal of this page whose file is as it was then is replayed; any other is kept
  // aside, never applied.
  if (journal && journal->head.page == document_.Path() &&
      journal->head.identity == JournalIdentityOf(document_.Identity()))
    text = ReplayJournal(*journal, document_.StoreText());
  if (!text) {
    std::string aside = SetJournalAside(file);
    Note(Fill(Tr("Recovery", "Unsaved changes of %1 from an earlier run no longer fit the file; kept in %2"), {name, aside}));
    return;
  }
  RecoverText(file, name, document_.StoreText(), *text, {});
}

void DocumentJournal::OfferUntitledRecovery(const std::function<void()>& startEmpty) {
  for (const std::string& file : UntitledJournals()) {
    if (document_.Dirty()) return;  // one page at a time: the others wait for the next start
    if (JournalInUse(file)) continue;
    auto journal = ReadJournal(ReadJournalFile(file));
    std::optional<std::string> text;
    if (journal && journal->head.page.empty()) text = ReplayJournal(*journal, "");
    if (!text) {
      SetJournalAside(file);
      continue;
    }
    if (text->empty()) {
      std::remove(file.c_str());
      continue;
    }
    RecoverText(file, Tr("Document", "New File"), "", *text, startEmpty);
  }
}
