// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/document_commands.h"
#include "editor/app/main_window.h"
#include "editor/app/site_commands.h"
#include "editor/app/tag_help_tips.h"
#include "editor/app/window_frame.h"

#include <QString>
#include <Qt>

#include <memory>
#include <string>

class QApplication;
class QWidget;
class ScriptedPrompter;

// What every editor benchmark starts with: the offscreen platform, a private TAMBERLY_HOME
// (emptied first) and the desktop services.
std::unique_ptr<QApplication> StartBenchApplication(int& argc, char** argv, const std::string& homeName);
// The folder the benchmark's TAMBERLY_HOME points at.
std::string BenchHome();

// A page of table rows with tags, attributes and comments, at least `bytes` long.
std::string MakePage(size_t bytes);
// `rows` table rows of 75 bytes each with their line ends (40,000 rows make 3 MB), or with
// `oneLine` the same rows without any line end: the page a minifier leaves.
std::string MakeRowPage(size_t rows, bool oneLine);

// A main window as the user gets it, 1000 x 700, after its first activation (the first
// run's offer of the base-folder wizard declined).
std::unique_ptr<MainWindow> StartBenchWindow(ScriptedPrompter& prompter);

// The process's CPU time (every thread) in seconds.
double CpuSeconds();
// The process's resident memory in MB (2^20 bytes).
double ResidentMegabytes();
// A key pressed and released on `widget`, as the keyboard sends it.
void SendKey(QWidget* widget, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Runs the event loop for `milliseconds` (the timers a key started fire meanwhile).
void RunEventsFor(int milliseconds);
