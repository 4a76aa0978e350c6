// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/handover_queue.h"

#include <algorithm>

namespace {

// Carries a request from a second copy to the running editor and back to an exit code.
// FormatHandover and ParseHandover are the two ends of the channel and must agree on these field
// names. The answer to the request goes through JudgeHandoverAnswer, while HandoverQueue holds
// accepted paths until Take hands them out, oldest first.
constexpr std::string_view kStartupField = "startup-id=";
constexpr std::string_view kPlaceField = "place=";

}  // namespace

// Empty fields are left out, so a bare "activate" travels as that word alone. With startup id "x1"
// it becomes "activate", a NUL, then "startup-id=x1".
std::string FormatHandover(const HandoverRequest& request) {
  std::string message = request.command;
  if (!request.startupId.empty()) {
    message += '\0';
    message += kStartupField;
    message += request.startupId;
  }
  if (std::string place = PlaceText(request.place); !place.empty()) {
    message += '\0';
    message += kPlaceField;
    message += place;
  }
  return message;
}

HandoverRequest ParseHandover(std::string_view message) {
  HandoverRequest request;
  // Without a NUL, end is npos: substr takes the whole message and the loop below never runs.
  size_t end = message.find('\0');
  request.command = std::string(message.substr(0, end));
  while (end != std::string_view::npos) {
    size_t start = end + 1;
    end = message.find('\0', start);
    std::string_view field = message.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (field.substr(0, kStartupField.size()) == kStartupField)
      request.startupId = std::string(field.substr(kStartupField.size()));
    else if (field.substr(0, kPlaceField.size()) == kPlaceField)
      request.place = ReadPlaceText(field.substr(kPlaceField.size()));
  }
  return request;
}

HandoverVerdict JudgeHandoverAnswer(const std::optional<std::string>& answer, const std::string& command,
                                    int waitedSeconds) {
  if (answer && (*answer == kHandoverShown || *answer == kHandoverQueued)) return {0, {}};
  std::string why;
  if (!answer) why = "the running editor did not answer within " + std::to_string(waitedSeconds) + " seconds";
  else if (*answer == kHandoverMissing) why = "the file does not exist";
  else if (*answer == kHandoverClosing) why = "the running editor is closing; start larkpad again once it has ended";
  else why = "the running editor did not take it";
  if (command == "activate") return {kHandoverNotTaken, "larkpad: " + why + ".\n"};
  // Unanswered is not refused: an editor that is only slow reads the request later.
  if (!answer) why += "; it may still open the file once it does";
  return {kHandoverNotTaken, "larkpad: " + command + " was not opened: " + why + ".\n"};
}

void HandoverQueue::Push(const std::string& path, Kind kind, TextPlace place) {
  // A missing file's request also drops a waiting Open for the same path. Since each new Open
  // removes the earlier one, at most one is ever queued.
  std::erase_if(pending_, [&](const Item& item) {
    return item.path == path || (kind == Kind::Open && item.kind == Kind::Open);
  });
  pending_.push_back({path, kind, place});
  // What goes first is the oldest message about a missing file, never the file to open.
  while (pending_.size() > kMaxPending) {
    // With 17 entries and the Open in front, the second entry goes and the Open stays.
    auto oldest = std::find_if(pending_.begin(), pending_.end(), [](const Item& item) { return item.kind == Kind::Missing; });
    pending_.erase(oldest == pending_.end() ? pending_.begin() : oldest);
  }
}

std::optional<HandoverQueue::Item> HandoverQueue::Take() {
  if (pending_.empty()) return std::nullopt;
  // Copied before pop_front, which destroys the element that front refers to.
  Item item = pending_.front();
  pending_.pop_front();
  return item;
}
