// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recovery/recovery_journal.h"

#include "shared/recovery_files.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Turns edits into the bytes of a recovery journal, reads such bytes back and replays them over a
// base text. The functions that build records frame their payload through Record, and TakeRecord
// undoes that framing, checking length and hash. ReadJournal insists on an intact head but accepts
// a damaged tail: it stops there, sets `cut` and keeps what came before. ReplayJournal applies the
// records in order to a GapText, since each edit's offsets count in the text that the earlier ones
// left.
constexpr std::string_view kHeader = "Tamberly recovery journal 1\n";
// A record line is short: a kind, two numbers and a hash.
constexpr size_t kLongestRecordLine = 64;

std::string Record(char kind, std::string_view payload) {
  std::string out;
  // The 48 spare bytes cover the frame: the kind, two spaces, at most 20 digits of length, 16 of
  // hash and two line ends make 41.
  out.reserve(payload.size() + 48);
  out += kind;
  out += ' ';
  out += std::to_string(payload.size());
  out += ' ';
  out += HexOf(Fnv1a64(payload));
  out += '\n';
  out.append(payload);
  out += '\n';
  return out;
}

// Length-prefixed fields ("5:hello") of the head's payload.
void PutField(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out.append(field);
}

// From "5:hello" with ':' as `end` it takes 5 and leaves "hello". A number that `end` does not
// follow is refused, and then `in` stays as it was.
bool TakeNumber(std::string_view& in, uint64_t& value, char end) {
  auto [last, error] = std::from_chars(in.data(), in.data() + in.size(), value);
  if (error != std::errc() || last == in.data() || last == in.data() + in.size() || *last != end) return false;
  in.remove_prefix(static_cast<size_t>(last - in.data()) + 1);
  return true;
}

bool TakeField(std::string_view& in, std::string_view& field) {
  uint64_t length = 0;
  // The length is compared with what remains after the colon, so a field cannot reach past the
  // payload.
  if (!TakeNumber(in, length, ':') || length > in.size()) return false;
  field = in.substr(0, length);
  in.remove_prefix(length);
  return true;
}

bool TakeFieldNumber(std::string_view& in, uint64_t& value) {
  std::string_view field;
  if (!TakeField(in, field)) return false;
  auto [last, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the field: "12x" and an empty field are refused.
  return error == std::errc() && last == field.data() + field.size() && !field.empty();
}

bool ParseHead(std::string_view in, JournalHead& head) {
  std::string_view page;
  uint64_t exists = 0, size = 0, seconds = 0, nanos = 0;
  // The fields come in the order JournalStart puts them, and nothing may follow the last. On
  // failure the head may be half filled, which is why ReadJournal then returns none.
  if (!TakeField(in, page) || !TakeFieldNumber(in, exists) || !TakeFieldNumber(in, head.identity.device) ||
      !TakeFieldNumber(in, head.identity.inode) || !TakeFieldNumber(in, size) || !TakeFieldNumber(in, seconds) ||
      !TakeFieldNumber(in, nanos) || !TakeFieldNumber(in, head.baseLength) || !in.empty() || exists > 1)
    return false;
  head.page = std::string(page);
  head.identity.exists = exists == 1;
  // Signed values were written as unsigned ones: -1 goes out as 18446744073709551615, and the cast
  // makes it -1 again.
  head.identity.size = static_cast<int64_t>(size);
  head.identity.seconds = static_cast<int64_t>(seconds);
  head.identity.nanos = static_cast<int64_t>(nanos);
  return true;
}

// One record from the front of `in`; false when it is cut off or damaged.
bool TakeRecord(std::string_view& in, char& kind, std::string_view& payload) {
  size_t line = in.substr(0, kLongestRecordLine).find('\n');
  if (line == std::string_view::npos || line < 4 || in[1] != ' ') return false;
  kind = in[0];
  std::string_view numbers = in.substr(2, line - 2);
  uint64_t length = 0;
  if (!TakeNumber(numbers, length, ' ') || numbers.size() != 16) return false;
  std::string_view rest = in.substr(line + 1);
  // The length is compared first so that the subtraction cannot wrap; length + 1 could overflow on
  // a damaged number.
  if (length > rest.size() || rest.size() - length < 1 || rest[length] != '\n') return false;
  payload = rest.substr(0, length);
  if (HexOf(Fnv1a64(payload)) != numbers) return false;
  in = rest.substr(length + 1);
  return true;
}

// The replayed text in a gap buffer: a typing session's edits lie close together, so each
// moves few bytes, whatever the size of the text.
class GapText {
 public:
  // The text is bytes_ without the gap [gap_, end_), which starts out empty at the end.
  explicit GapText(std::string_view text) : bytes_(text) { gap_ = end_ = bytes_.size(); }
  size_t Size() const { return bytes_.size() - (end_ - gap_); }
  // The caller makes sure that [at, at + removed) lies in the text. Replacing 1 byte at 2 of
  // "abcdef" by "XY" moves the gap to 2, lets it swallow "c", widens it and copies "XY" in, which
  // gives "abXYdef".
  void Replace(size_t at, size_t removed, std::string_view inserted) {
    MoveGap(at);
    end_ += removed;  // the removed bytes join the gap
    if (end_ - gap_ < inserted.size()) Widen(inserted.size());
    std::memcpy(bytes_.data() + gap_, inserted.data(), inserted.size());
    gap_ += inserted.size();
  }
  std::string Text() const {
    std::string out(bytes_, 0, gap_);
    out.append(bytes_, end_, std::string::npos);
    return out;
  }

 private:
  void MoveGap(size_t at) {
    if (at < gap_) {
      size_t n = gap_ - at;
      // Source and target overlap when the gap is smaller than the move, hence memmove.
      std::memmove(bytes_.data() + end_ - n, bytes_.data() + at, n);
      gap_ -= n;
      end_ -= n;
    } else if (at > gap_) {
      size_t n = at - gap_;
      std::memmove(bytes_.data() + gap_, bytes_.data() + end_, n);
      gap_ += n;
      end_ += n;
    }
  }
  void Widen(size_t need) {
    // Growing by at least half the buffer keeps the widenings few over many edits; `need` alone
    // already makes the gap wide enough.
    size_t grow = std::max(need, bytes_.size() / 2 + 4096);
    bytes_.insert(end_, grow, '\0');
    end_ += grow;
  }
  std::string bytes_;
  size_t gap_ = 0, end_ = 0;
};

}  // namespace

std::string JournalStart(const JournalHead& head) {
  std::string payload;
  PutField(payload, head.page);
  for (uint64_t n : {uint64_t(head.identity.exists), head.identity.device, head.identity.inode,
                     uint64_t(head.identity.size), uint64_t(head.identity.seconds), uint64_t(head.identity.nanos),
                     head.baseLength})
    PutField(payload, std::to_string(n));
  return std::string(kHeader) + Record('H', payload);
}

std::string JournalEditRecord(uint64_t at, uint64_t removed, std::string_view inserted) {
  // Inserting "abc" at 5 gives "5 0 abc". The inserted bytes may hold spaces and line ends, as the
  // reader stops at the second space and takes the rest by length.
  std::string payload = std::to_string(at) + " " + std::to_string(removed) + " ";
  payload.append(inserted);
  return Record('E', payload);
}

std::string JournalTextRecord(std::string_view text) { return Record('T', text); }

std::optional<JournalContent> ReadJournal(std::string_view in) {
  if (in.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  in.remove_prefix(kHeader.size());
  JournalContent journal;
  char kind = 0;
  std::string_view payload;
  if (!TakeRecord(in, kind, payload) || kind != 'H' || !ParseHead(payload, journal.head)) return std::nullopt;
  while (!in.empty()) {
    if (!TakeRecord(in, kind, payload)) {
      journal.cut = true;
      break;
    }
    JournalRecord record;
    if (kind == 'T') {
      record.kind = JournalRecord::Kind::Text;
      record.text = std::string(payload);
    } else if (kind == 'E' && TakeNumber(payload, record.at, ' ') && TakeNumber(payload, record.removed, ' ')) {
      record.text = std::string(payload);
    } else {
      journal.cut = true;  // a kind this reader does not know, or a damaged edit
      break;
    }
    journal.records.push_back(std::move(record));
  }
  return journal;
}

std::optional<std::string> ReplayJournal(const JournalContent& journal, std::string_view base) {
  // A journal that starts with a whole text needs no base.
  bool whole = !journal.records.empty() && journal.records.front().kind == JournalRecord::Kind::Text;
  if (!whole && journal.head.baseLength != base.size()) return std::nullopt;
  GapText text(base);
  for (const JournalRecord& record : journal.records) {
    if (record.kind == JournalRecord::Kind::Text) {
      // A whole text drops all that was replayed before it, and later offsets count in the new
      // text.
      text = GapText(record.text);
      continue;
    }
    // Written without at + removed, which could overflow. In a text of 10 bytes an edit at 8 may
    // remove 2 bytes; 3 are refused.
    if (record.at > text.Size() || record.removed > text.Size() - record.at) return std::nullopt;
    text.Replace(record.at, record.removed, record.text);
  }
  return text.Text();
}
