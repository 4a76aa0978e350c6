#pragma once
#include <string>
#include <vector>

class QWidget;

// Opens a file or an address with the desktop's default program. Like the shell's own
// result: above 32 on success, 31 (no program for it) or 2 (no such file) on failure.
int ShellOpen(QWidget* owner, const std::string& pathOrAddress);

// Starts a program with arguments without waiting for it and without a shell between,
// in `folder` when one is given; false when it cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder = {});
