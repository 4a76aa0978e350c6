// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

class QObject;

// Opens a file, a folder or an address with the desktop's opener (xdg-open), which runs on
// its own. `failed` is called, on this thread and while `context` exists, when there is
// nothing to open (a path that does not exist), when the opener cannot be started, or when
// it reports failure by exiting with an error soon after it started.
void ShellOpen(QObject* context, const std::string& pathOrAddress, std::function<void()> failed);

// Starts a program with arguments without waiting for it and without a shell between,
// in `folder` when one is given; false when it cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder = {});
