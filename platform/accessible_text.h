// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QWidget;

// What a screen reader says of a control: its accessible name (the caption's words) and
// description (the hint's words), both plain text. Buttons, lists, panes and dialog fields
// get both; a label that shows a value keeps its text as its name.

// "&Upload Files.." -> "Upload Files", "Local Filename:" -> "Local Filename", "Save &&
// Close" -> "Save & Close": without the access key's "&" and a trailing ":", "..." or "..".
QString PlainCaption(const QString& caption);
// A hint as plain text: the words of a hint written in HTML ("<b>Bold</b> text" -> "Bold
// text"), any other hint as it is.
QString PlainHint(const QString& hint);
// Sets both, from a caption and a hint as the user sees them.
void SetAccessibleText(QWidget* widget, const QString& caption, const QString& hint);
