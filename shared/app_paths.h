// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Where the programs keep their things. With TAMBERLY_HOME=DIR the store and every data
// file lie directly in DIR (tests, portable use); otherwise the store lives in
// $XDG_CONFIG_HOME/tamberly and the data files in $XDG_DATA_HOME/tamberly.

std::string ConfigFolder();
// The folder of the data files the programs share ("files.dat", "pub.ini", the
// template ...); created, mode 0700, when missing.
std::string DataFolder();
// DataFolder() + "/" + name.
std::string DataFile(const std::string& name);
// The store file that stands in for the registry and WIN.INI.
std::string StorePath();
// The folder holding the running program, where each program finds the other.
std::string ExecutableFolder();
// A program that only the programs themselves start (publish-window): in an installation
// PREFIX/libexec/tamberly/NAME, whose place beside PREFIX/bin the build fixes; in the build
// (and any folder holding it there) beside the running program.
std::string InternalProgram(const std::string& name);
// The same for programs in `programFolder`.
std::string InternalProgramFor(const std::string& programFolder, const std::string& name);
// The folder of the installed default data files (template, read-me ...) and of the
// manual: share/tamberly beside the programs' folder, where an installation puts it
// (PREFIX/bin, PREFIX/share) and the build mirrors it (build/bin, build/share); empty
// when there is none.
std::string InstalledDataFolder();
// The same for programs in `programFolder`.
std::string InstalledDataFolderFor(const std::string& programFolder);
// Copies the installed default data files that the data folder lacks.
void SeedDataFolder();
// Creates `folder` and its missing parents with the given mode; true when it exists after.
bool MakeFolders(const std::string& folder, int mode = 0700);
