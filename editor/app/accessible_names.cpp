// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/accessible_names.h"

#include "platform/accessible_text.h"
#include "shared/translation.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

namespace {

// Gives the main window's widgets translated names and descriptions for assistive technology.
// NameWindowParts finds panes by object name through one table and labels the status bar's panels
// by position through another, while toolbar buttons get their texts from their hints. The tables
// hold untranslated text that is looked up at each call, so a call uses the translation in force
// at that moment.
struct PartName {
  const char* objectName;
  const char* name;
  const char* description;
};

// Object names must match exactly, case included; a row that matches no widget is passed over
// silently. An empty description leaves the widget's own in place.
const PartName kParts[] = {
    {"Rich", TR_MARK("WindowParts", "Page"), ""},  // described by the control: its file's name
    {"project", TR_MARK("WindowParts", "Project View"), TR_MARK("WindowParts", "The base folders and their folders")},
    {"plist", TR_MARK("WindowParts", "Files"), TR_MARK("WindowParts", "The files of the folder chosen in the Project View")},
    {"plistItems", TR_MARK("WindowParts", "Files"), TR_MARK("WindowParts", "The files of the folder chosen in the Project View")},
    {"plistDetails", TR_MARK("WindowParts", "Files"), TR_MARK("WindowParts", "The files with their size, type and dates")},
    {"ToolHold0", TR_MARK("WindowParts", "File Toolbar"), TR_MARK("WindowParts", "Buttons for files and editing")},
    {"ToolHold1", TR_MARK("WindowParts", "Tag Toolbar"), TR_MARK("WindowParts", "Buttons that insert tags and open the builders")},
    {"progBar", TR_MARK("WindowParts", "Progress"), TR_MARK("WindowParts", "How far the current task has come")},
};

// The status bar's panels in their order: each shows a value, which stays its name.
const char* const kPanels[] = {
    TR_MARK("WindowParts", "Prompt"),
    TR_MARK("WindowParts", "Line Number"),
    TR_MARK("WindowParts", "Format Monitor"),
};

// The context has to be the one the table entries are marked with.
QString Translated(const char* text) { return QString::fromStdString(Tr("WindowParts", text)); }

}  // namespace

QString ToolbarButtonName(const QString& hint) {
  QString words = hint;
  // In "Bold <B>" the match is at 4, which leaves "Bold". Testing for more than 0 keeps a hint
  // that begins with the tag from becoming empty.
  if (qsizetype tag = words.indexOf(" <"); tag > 0) words.truncate(tag);
  return PlainCaption(words);
}

void NameToolbarButton(QToolButton* button, const QString& hint) {
  button->setAccessibleName(ToolbarButtonName(hint));
  button->setAccessibleDescription(hint);
}

// Searches all descendants present at the time of the call; widgets created later need another
// call.
void NameWindowParts(QWidget* window) {
  for (const PartName& part : kParts)
    for (QWidget* widget : window->findChildren<QWidget*>(QString::fromLatin1(part.objectName))) {
      widget->setAccessibleName(Translated(part.name));
      if (*part.description) widget->setAccessibleDescription(Translated(part.description));
    }
  for (QStatusBar* status : window->findChildren<QStatusBar*>()) {
    status->setAccessibleName(Translated(TR_MARK("WindowParts", "Status Bar")));
    int i = 0;
    // Panels are matched to kPanels by their order among the direct children, so a new label
    // placed before them would shift the descriptions. Labels nested deeper are not counted, and
    // those beyond the table are left alone.
    for (QLabel* panel : status->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (i < static_cast<int>(std::size(kPanels))) panel->setAccessibleDescription(Translated(kPanels[i++]));
  }
}
