// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The editor's preferences, one record for the whole run: read from the store while the
// main window loads, changed by the Options dialog and menu commands, written back when
// it unloads. Field names are the stored value names.
struct Settings {
  // editor
  std::string fontname = "Courier New";
  int fontsize = 10;
  bool Bold = false;
  bool Italic = false;
  bool ColorText = true;
  bool WordWrap = false;
  bool TagHelp = true;
  bool AutoCopy = true;
  bool autoindent = true;
  bool DesktopShortcuts = false;  // the desktop's keys (Ctrl+S saves) instead of the editor's own
  // window
  bool tVisible = true;
  bool t2Visible = true;
  int t2pos = 0;    // pixels; the default comes from the window
  bool sVisible = true;
  bool pVisible = true;
  int pWidth = 0;   // pixels; the default comes from the window
  int pHeight = 0;  // pixels; the default comes from the window
  bool ClearOnMin = false;
  bool PVertical = false;
  bool MultipleInstances = false;
  bool ShowStartup = true;
  int ViewStyle = 2;  // file list view: 1 small icons, 2 list, 3 details
  // file
  bool AutoLoad = true;
  std::string LastOpenFile;
  bool AutoTagNew = true;
  std::string Associations = ".txt .vbs .js .css";
  std::string PVFilter = "*.*";
  bool OnlyShowRegTypes = false;
  bool SaveUnix = false;
  // safety: letters c copy, m move, d delete ask first
  std::string safety = "mcd";
  // directories
  std::string corvale;  // first folder of the file dialogs
  // DragTags
  bool LCaseFiles = true;
  bool StatusPrompt = false;
  bool ImgHeightWidth = true;
  bool AltFileSize = true;
  bool Border0 = false;
  bool VidControls = true;
  int AudioType = 0;
};

// Where the window defaults of a first run come from (the controls' initial places).
struct SettingsDefaults {
  int t2pos = 0;
  int pWidth = 0;
  int pHeight = 0;
  std::string corvale;  // the folder the file dialogs start in
};

// Reads the stored settings. An empty stored font name (nothing stored yet) is a first
// run: every field gets its default and the result is true. A value that cannot be read
// (a boolean missing, a number holding text) also gives the complete set of defaults,
// so the editor always starts with a consistent record. A stored last file naming the
// template `templatePath` is dropped.
bool LoadSettings(Settings& settings, const SettingsDefaults& defaults, const std::string& templatePath);

// Every field at its default.
Settings DefaultSettings(const SettingsDefaults& defaults);

// Writes every value back in one store write. `lastDialogFile` is the file last chosen in
// a file dialog this run: its folder becomes the dialogs' first folder, and when it is
// empty the stored folder is left alone.
void SaveSettings(const Settings& settings, const std::string& lastDialogFile);

// The product's key for a settings group ("editor", "window", ...).
std::string SettingsKey(const std::string& group);
