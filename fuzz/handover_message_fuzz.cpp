// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over message a running editor reads from its channel, from any bytes a peer may
// send:
//   - reading never fails and the command it gives holds no NUL;
//   - what was read, written again, reads back the same (nothing is lost or made up);
//   - the queue the commands go into stays within its bound.
// Built as a libFuzzer target with TAMBERLY_LIBFUZZER defined (clang -fsanitize=fuzzer);
// otherwise a random run: handover_message_fuzz [SECONDS] [SEED] (default 60 seconds, a
// random seed), which prints how many messages it read.
#include "editor/app/handover_queue.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

HandoverQueue queue;

bool Check(const std::string& message) {
  HandoverRequest request = ParseHandover(message);
  if (request.command.find('\0') != std::string::npos) return false;
  if (request.startupId.find('\0') != std::string::npos) return false;
  if (!(ParseHandover(FormatHandover(request)) == request)) return false;
  queue.Push(request.command, request.command.size() % 2 ? HandoverQueue::Kind::Open : HandoverQueue::Kind::Missing);
  return queue.Size() <= HandoverQueue::kMaxPending;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!Check(std::string(reinterpret_cast<const char*>(data), size))) std::abort();
  return 0;
}

#ifndef TAMBERLY_LIBFUZZER
int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::mt19937 rng(seed);
  // Mostly the pieces a message is made of, so that fields and separators meet often.
  const std::string pieces[] = {std::string(1, '\0'), "startup-id=", "startup-id", "=", "/web/a.htm", "activate", "x_TIME1", "\xff"};
  long messages = 0;
  while (std::chrono::steady_clock::now() < until) {
    for (int batch = 0; batch < 1024; ++batch) {
      std::string message;
      for (size_t n = rng() % 12; n > 0; --n) {
        if (rng() % 3 == 0) message += static_cast<char>(rng() % 256);
        else message += pieces[rng() % std::size(pieces)];
      }
      if (!Check(message)) {
        std::fprintf(stderr, "handover_message_fuzz (seed %u): failed on a message of %zu bytes\n", seed, message.size());
        return 1;
      }
      ++messages;
    }
  }
  std::printf("handover_message_fuzz (seed %u): %ld messages read\n", seed, messages);
  return 0;
}
#endif
