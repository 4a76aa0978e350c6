#include "platform/publisher_channel.h"

#include "platform/single_instance.h"

QStringList PublisherWindowCaptions() {
  auto answer = SendInstanceCommand(kPublisherChannel, "windows", 2000);
  if (!answer) return {};
  return QString::fromUtf8(*answer).split('\n', Qt::SkipEmptyParts);
}

bool ClosePublisherWindows() {
  auto answer = SendInstanceCommand(kPublisherChannel, "close", 2000);
  return answer && *answer == "ok";
}
