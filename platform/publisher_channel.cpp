// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/publisher_channel.h"

#include "platform/single_instance.h"

// A running publisher answers from its event loop within milliseconds. One that does not
// (busy, stopped) is taken for none rather than holding up the editor's exit: it then
// keeps running, as after "No".
constexpr int kWindowsAnswerMs = 250;

QStringList PublisherWindowCaptions() {
  auto answer = SendInstanceCommand(kPublisherChannel, "windows", kWindowsAnswerMs);
  if (!answer) return {};
  return QString::fromUtf8(*answer).split('\n', Qt::SkipEmptyParts);
}

bool ClosePublisherWindows() {
  auto answer = SendInstanceCommand(kPublisherChannel, "close", 2000);
  return answer && *answer == "ok";
}
