// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/event_pump.h"

namespace {
// Keeps one callback for the whole program, empty until SetEventPump stores one for LetEventsRun.
std::function<void()>& Pump() {
  static std::function<void()> pump;
  return pump;
}
}  // namespace

void SetEventPump(std::function<void()> pump) { Pump() = std::move(pump); }

void LetEventsRun() {
  if (Pump()) Pump()();
}
