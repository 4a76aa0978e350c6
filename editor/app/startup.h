#pragma once
#include <QStringList>

#include <string>

// Seconds with the "##.##" pattern the start-up time is shown in: ".43", "12.", "1.5".
std::string FormatLoadSeconds(double seconds);
double SecondsSinceMidnight();

// The file named on the command line: the arguments after the program taken whole, as
// one path (a name with blanks needs no quotes); made absolute, since it may be handed to
// a copy that runs in another folder. Empty when there is none.
std::string CommandLineFile(const QStringList& arguments);

// The channel on which a running editor takes "activate" or a path from a second copy.
inline const char* kEditorChannel = "larkpad";

// The whole program: hand-over to a running copy, or splash, main window and event loop.
int RunLarkpad(int argc, char** argv);
