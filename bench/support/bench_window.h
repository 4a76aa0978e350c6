#pragma once
#include "editor/app/main_window.h"

#include <memory>
#include <string>

class QApplication;
class ScriptedPrompter;

// What every editor benchmark starts with: the offscreen platform, a private TAMBERLY_HOME
// (emptied first) and the desktop services.
std::unique_ptr<QApplication> StartBenchApplication(int& argc, char** argv, const std::string& homeName);
// The folder the benchmark's TAMBERLY_HOME points at.
std::string BenchHome();

// A page of table rows with tags, attributes and comments, at least `bytes` long.
std::string MakePage(size_t bytes);

// A main window as the user gets it, 1000 x 700, after its first activation (the first
// run's offer of the base-folder wizard declined).
std::unique_ptr<MainWindow> StartBenchWindow(ScriptedPrompter& prompter);
