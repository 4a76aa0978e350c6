// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/site_records.h"

#include <string>

// The node keys of the project tree and the wizard's "Show Info"; the sites themselves
// and their store layout are shared with the publisher (shared/site_records.h).

// "Show Info": the wizard's information page is skipped.
bool ReadShowInfo();
void WriteShowInfo(bool skip);

// Node keys: the folder path, "*", the base-folder number. A "*" is a legal character in
// names here, so the path is the text before the last "*".
std::string MakeNodeKey(const std::string& path, int number);
std::string NodePath(const std::string& key);
int NodeBaseNumber(const std::string& key);
// "*2" for a key of base folder 2; empty for a key without "*".
std::string NodeKeySuffix(const std::string& key);
// The key with its number lowered by one when it is above `removed` (after a removal).
std::string RenumberedKey(const std::string& key, int removed);

// The key of a folder below a node: the parent's path, one "/" unless it ends with one,
// the name, and the parent's suffix.
std::string ChildKey(const std::string& parentKey, const std::string& name);
// True when `path` is `folder` or lies below it (compared exactly: this file system
// tells upper from lower case).
bool PathWithin(const std::string& path, const std::string& folder);
// `key` with its path's leading `oldPath` replaced by `newPath` (after renaming a folder);
// unchanged when the path does not lie within `oldPath`.
std::string RebasedKey(const std::string& key, const std::string& oldPath, const std::string& newPath);
