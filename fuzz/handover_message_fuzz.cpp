// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over message a running editor reads from its channel, from any bytes a peer may
// send:
//   - reading never fails and the command it gives holds no NUL;
//   - what was read, written again, reads back the same (nothing is lost or made up);
//   - the queue the commands go into stays within its bound.
#include "editor/app/handover_queue.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <string>

namespace {

HandoverQueue queue;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string message = FuzzText(data, size);
  HandoverRequest request = ParseHandover(message);
  FUZZ_CHECK(request.command.find('\0') == std::string::npos, message);
  FUZZ_CHECK(request.startupId.find('\0') == std::string::npos, message);
  FUZZ_CHECK(ParseHandover(FormatHandover(request)) == request, message);
  queue.Push(request.command, request.command.size() % 2 ? HandoverQueue::Kind::Open : HandoverQueue::Kind::Missing,
             request.place);
  FUZZ_CHECK(queue.Size() <= HandoverQueue::kMaxPending, message);
  return 0;
}
