// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/startup.h"

// Passes the arguments to RunLarkpad, whose result becomes the exit status.
int main(int argc, char** argv) { return RunLarkpad(argc, argv); }
