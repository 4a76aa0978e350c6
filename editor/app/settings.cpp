// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/settings.h"

#include "shared/paths.h"
#include "shared/registry.h"
#include "shared/settings_store.h"
#include "shared/string_ops.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <variant>

// Moves the Settings record between memory and the store. LoadSettings fills a local record
// through typed readers, which throw ReadFailed on bad text; it catches that in one place and
// falls back to the complete defaults. SaveSettings writes the values back through the Write
// overloads. The readers share the salvagedStore flag, which LoadSettings has to set before it
// calls them.
std::string SettingsKey(const std::string& group) { return std::string(kProductKey) + "\\" + group; }

namespace {

// Thrown by ReadBool and ReadInt and caught in LoadSettings, so one bad value abandons the whole
// load without a check after each read.
struct ReadFailed : std::runtime_error {
  ReadFailed() : std::runtime_error("a stored setting could not be read") {}
};

std::string Read(const char* group, const char* name) {
  return RegReadString(RegRoot::LocalMachine, SettingsKey(group), name);
}

// A store found damaged (cut off by a full disk or a crash) kept what could be read of it;
// a value it lost then takes its default alone, instead of every value of the set.
bool salvagedStore = false;

// Asks the store directly because has_value tells an absent value from an empty one, which the
// plain text from Read does not. With an undamaged store the answer is false, so a missing boolean
// still fails the load.
bool LostInTheDamage(const char* group, const char* name) {
  return salvagedStore && !Store().Read("HKEY_LOCAL_MACHINE\\" + SettingsKey(group), name).has_value();
}

// Text that TextToBool does not accept throws; the fallback is used only for a value lost from a
// damaged store.
bool ReadBool(const char* group, const char* name, bool fallback) {
  if (LostInTheDamage(group, name)) return fallback;
  auto value = TextToBool(Read(group, name));
  if (!value) throw ReadFailed();
  return *value;
}

// A whole number stored by the program; text that is not one fails the read.
int ReadInt(const char* group, const char* name, int fallback) {
  if (LostInTheDamage(group, name)) return fallback;
  std::string text = Trim(Read(group, name), " \t");
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number in the signed 16-bit range. " 12 " is trimmed and gives 12;
  // "12px" stops at the p, short of the end, and fails; "40000" parses but is out of range and
  // fails too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < -32768 || value > 32767)
    throw ReadFailed();
  return static_cast<int>(value);
}

// A position or size taken from the window, perhaps with a fractional part; 0 when empty.
int ReadPixels(const char* group, const char* name) {
  // Unlike ReadInt this limits instead of throwing: 40000 becomes 32767. The clamp comes before
  // the cast, so narrowing to int cannot change the value.
  int64_t value = NumberPrefix(Read(group, name));
  return static_cast<int>(std::clamp<int64_t>(value, -32768, 32767));
}

void Write(const char* group, const char* name, const std::string& text) {
  RegWriteString(RegRoot::LocalMachine, SettingsKey(group), name, text);
}
// The explicit std::string selects the text overload. A bare character pointer would convert to
// bool in preference to std::string and call this same overload again.
void Write(const char* group, const char* name, bool value) { Write(group, name, std::string(BoolText(value))); }
void Write(const char* group, const char* name, int value) { Write(group, name, std::to_string(value)); }

}  // namespace

// Starts from the initialisers in the Settings struct and replaces just the four fields whose
// defaults depend on the window.
Settings DefaultSettings(const SettingsDefaults& defaults) {
  Settings s;
  s.t2pos = defaults.t2pos;
  s.pWidth = defaults.pWidth;
  s.pHeight = defaults.pHeight;
  s.corvale = defaults.corvale;
  return s;
}

// Works on the local s and assigns to settings only at an exit, so the caller never sees a
// half-read record. True means a first run only; false covers both a successful load and one that
// fell back to the defaults.
bool LoadSettings(Settings& settings, const SettingsDefaults& defaults, const std::string& templatePath) {
  Settings s = DefaultSettings(defaults);
  s.fontname = Read("editor", "fontname");
  // Has to be set before the first ReadBool or ReadInt below, since both consult it through
  // LostInTheDamage. It is worked out afresh on each load.
  salvagedStore = !Store().damageNote().empty();
  if (s.fontname.empty()) {
    settings = DefaultSettings(defaults);
    return true;
  }
  try {
    // s still holds the defaults here, so passing a field as its own fallback passes that field's
    // default.
    s.autoindent = ReadBool("editor", "autoindent", s.autoindent);
    s.fontsize = ReadInt("editor", "fontsize", s.fontsize);
    s.Bold = ReadBool("editor", "Bold", s.Bold);
    s.Italic = ReadBool("editor", "Italic", s.Italic);
    s.WordWrap = ReadBool("editor", "WordWrap", s.WordWrap);
    s.TagHelp = ReadBool("editor", "TagHelp", s.TagHelp);
    s.AutoCopy = ReadBool("editor", "AutoCopy", s.AutoCopy);
    s.ColorText = ReadBool("editor", "ColorText", s.ColorText);
    s.safety = RegReadString(RegRoot::LocalMachine, SettingsKey("safety"), "");
    s.tVisible = ReadBool("window", "tVisible", s.tVisible);
    s.t2Visible = ReadBool("window", "t2Visible", s.t2Visible);
    s.t2pos = ReadPixels("window", "t2pos");
    s.sVisible = ReadBool("window", "sVisible", s.sVisible);
    s.pVisible = ReadBool("window", "pVisible", s.pVisible);
    s.pWidth = ReadPixels("window", "pWidth");
    s.pHeight = ReadPixels("window", "pHeight");
    s.ClearOnMin = ReadBool("window", "ClearOnMin", s.ClearOnMin);
    s.PVertical = ReadBool("window", "PVertical", s.PVertical);
    std::string view = Read("window", "ViewStyle");
    // An empty view style means 2 and does not fail the load, while text that is not a number
    // still throws. A number outside 1 to 3, such as 7, is then put back to 2.
    s.ViewStyle = view.empty() ? 2 : ReadInt("window", "ViewStyle", 2);
    if (s.ViewStyle < 1 || s.ViewStyle > 3) s.ViewStyle = 2;
    s.AutoLoad = ReadBool("file", "AutoLoad", s.AutoLoad);
    s.LastOpenFile = Read("file", "LastOpenFile");
    if (s.LastOpenFile == templatePath) s.LastOpenFile.clear();  // the template never reopens as a document
    s.corvale = Read("directories", "corvale");
    // Plain text is taken as read: an empty result replaces the default list and does not fail the
    // load.
    s.Associations = Read("file", "Associations");
    s.PVFilter = Read("file", "PVFilter");
    s.OnlyShowRegTypes = ReadBool("file", "OnlyShowRegTypes", s.OnlyShowRegTypes);
    s.AutoTagNew = ReadBool("file", "AutoTagNew", s.AutoTagNew);
    s.SaveUnix = ReadBool("file", "SaveUnix", s.SaveUnix);
    s.LCaseFiles = ReadBool("DragTags", "LCaseFiles", s.LCaseFiles);
    s.StatusPrompt = ReadBool("DragTags", "StatusPrompt", s.StatusPrompt);
    s.ImgHeightWidth = ReadBool("DragTags", "ImgHeightWidth", s.ImgHeightWidth);
    s.AltFileSize = ReadBool("DragTags", "AltFileSize", s.AltFileSize);
    s.Border0 = ReadBool("DragTags", "Border0", s.Border0);
    s.VidControls = ReadBool("DragTags", "VidControls", s.VidControls);
    s.AudioType = ReadInt("DragTags", "AudioType", s.AudioType);
    // Multiple instances and the splash are read by the entry before any window exists;
    // they are kept here so that the next save writes them back unchanged.
    if (auto several = TextToBool(Read("window", "MultipleInstances"))) s.MultipleInstances = *several;
    // Read without ReadBool on purpose of the result: unaccepted text leaves the default in place
    // and does not throw away the other settings.
    if (auto splash = TextToBool(Read("window", "ShowStartup"))) s.ShowStartup = *splash;
    // Stores written before the setting existed lack it: they keep the editor's own keys.
    if (auto desktop = TextToBool(Read("editor", "DesktopShortcuts"))) s.DesktopShortcuts = *desktop;
  } catch (const ReadFailed&) {
    // Fields already read into s are dropped, so stored values and defaults are not mixed.
    settings = DefaultSettings(defaults);
    return false;
  }
  if (s.corvale.empty()) s.corvale = defaults.corvale;
  // ReadInt lets zero and negative numbers through, so a stored size of 0 or -3 becomes 10 here.
  if (s.fontsize <= 0) s.fontsize = 10;
  settings = s;
  return false;
}

void SaveSettings(const Settings& s, const std::string& lastDialogFile) {
  // Has to live until the end of the function, so that all the writes below fall within the one
  // batch.
  StoreBatch batch;
  Write("editor", "fontname", s.fontname);
  Write("editor", "fontsize", s.fontsize);
  Write("editor", "Bold", s.Bold);
  Write("editor", "Italic", s.Italic);
  Write("editor", "WordWrap", s.WordWrap);
  Write("editor", "TagHelp", s.TagHelp);
  Write("editor", "AutoCopy", s.AutoCopy);
  Write("editor", "autoindent", s.autoindent);
  Write("editor", "ColorText", s.ColorText);
  Write("editor", "DesktopShortcuts", s.DesktopShortcuts);
  Write("window", "ClearOnMin", s.ClearOnMin);
  Write("window", "tVisible", s.tVisible);
  Write("window", "t2Visible", s.t2Visible);
  Write("window", "t2pos", s.t2pos);
  Write("window", "sVisible", s.sVisible);
  Write("window", "pVisible", s.pVisible);
  Write("window", "pWidth", s.pWidth);
  Write("window", "pHeight", s.pHeight);
  Write("window", "MultipleInstances", s.MultipleInstances);
  Write("window", "PVertical", s.PVertical);
  Write("window", "ViewStyle", s.ViewStyle);
  Write("window", "ShowStartup", s.ShowStartup);
  Write("file", "AutoLoad", s.AutoLoad);
  Write("file", "LastOpenFile", s.LastOpenFile);
  Write("file", "AutoTagNew", s.AutoTagNew);
  Write("file", "Associations", s.Associations);
  Write("file", "PVFilter", s.PVFilter);
  Write("file", "OnlyShowRegTypes", s.OnlyShowRegTypes);
  Write("file", "SaveUnix", s.SaveUnix);
  // The key and value name have to stay the same as in LoadSettings, which reads this one directly
  // too.
  RegWriteString(RegRoot::LocalMachine, SettingsKey("safety"), "", s.safety);
  // s.corvale itself is not written: a folder that LoadSettings filled in from the defaults does
  // not reach the store through here.
  if (!lastDialogFile.empty()) Write("directories", "corvale", FolderOfPath(lastDialogFile));
  Write("DragTags", "LCaseFiles", s.LCaseFiles);
  Write("DragTags", "StatusPrompt", s.StatusPrompt);
  Write("DragTags", "ImgHeightWidth", s.ImgHeightWidth);
  Write("DragTags", "AltFileSize", s.AltFileSize);
  Write("DragTags", "Border0", s.Border0);
  Write("DragTags", "VidControls", s.VidControls);
  Write("DragTags", "AudioType", s.AudioType);
}
