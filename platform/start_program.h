// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// Starts a program with arguments without waiting for it and without a shell between,
// in `folder` when one is given; false when it cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder = {});
