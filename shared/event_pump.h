// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

// Long loops of the core (replacing, listing, colouring) call LetEventsRun between
// steps so that the window stays responsive. The program installs the pump of its
// event loop; without one (tests, command-line tools) the call does nothing.
void SetEventPump(std::function<void()> pump);
void LetEventsRun();
