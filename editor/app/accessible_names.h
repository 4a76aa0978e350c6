// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QToolButton;
class QWidget;

// What a screen reader says of the main window's parts, in the user's language.

// A toolbar button is named by its hint's words without the tag it inserts ("Bold <B>" ->
// "Bold", "Open an existing file." -> "Open an existing file") and described by the whole
// hint as plain text.
QString ToolbarButtonName(const QString& hint);
void NameToolbarButton(QToolButton* button, const QString& hint);

// Names and describes the panes and panels of `window` that it finds by their object names
// (the page, the project view's tree and file list, the toolbars, the status bar and its
// panels, the progress bar).
void NameWindowParts(QWidget* window);
