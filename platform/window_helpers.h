// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QString>

#include <string>

class QComboBox;
class QImage;
class QLineEdit;
class QListWidget;
class QPainter;
class QWidget;
class Prompter;

// A font as the settings keep it.
struct FontSpec {
  std::string name;
  int size = 0;  // points
  bool bold = false;
  bool italic = false;
};

// Centres the window on its screen keeping its size; a negative left or top becomes 0.
void CenterOnScreen(QWidget* window);
// Centres `dialog` over `owner`, or on the screen when the owner is minimised; along a
// direction where the owner is smaller than the dialog, on the screen's middle instead.
void CenterOverWindow(QWidget* dialog, QWidget* owner);
// Keeps the window above all others, or not, without moving or sizing it.
void SetTopmost(QWidget* window, bool on);

// Twips (1/1440 inch) for a number of pixels of the primary screen.
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);

// The desktop's general font (this desktop has no separate icon-title font).
FontSpec IconTitleFont();

// Switches repainting of a control off (while many changes are made) and on again.
void SetRedraw(QWidget* control, bool on);

// Index of the first item whose whole text equals `text` ignoring letter case; -1 when none.
int FindListItemExact(const QString& text, const QComboBox* box);
int FindListItemExact(const QString& text, const QListWidget* list);

// Fills the box with the names of the screen fonts, without duplicates, selecting the
// first; "Error Loading Fonts.." when that fails.
void FillFontList(QComboBox* box, Prompter& prompter);

// Draws `image` at x, y so that its pixels of the transparent colour leave the surface as it was.
void DrawTransparent(QPainter& painter, const QImage& image, int x, int y, QColor transparent);

// Selects the whole text of a field (called when the field receives the focus).
void SelectAllText(QLineEdit* field);
