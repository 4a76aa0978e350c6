// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For a program that holds passwords in memory: the process leaves no core dump, in
// which they could be read (a dump of a run showed the password many times over), and
// other processes of the user cannot attach to it to read its memory. Called first
// thing in main.
void KeepOutOfCoreDumps();
