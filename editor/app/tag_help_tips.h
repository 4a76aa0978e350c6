// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

#include <string>

class QWidget;
class RichEdit;
struct Settings;
class TipWindow;

// Tag help in the main window: the tip window beside the caret while typing inside a known
// tag (once typing pauses), and for a tag selected with the mouse.
class TagHelpTips : public QObject {
 public:
  // The tip window belongs to `window`, whose width its text wraps within.
  TagHelpTips(QWidget& window, Settings& settings, RichEdit& view);

  TipWindow* tips() const { return tips_; }
  bool Shown() const;
  void Hide();
  // A character was typed: the help follows once typing pauses.
  void Typed();
  // Shows the help for a text starting with "<"; false (and nothing changed) when none.
  bool LookupTagHelp(const std::string& text);
  void ShowTagHelp(const std::string& help);
  // The tip timer's tick after a typed character, and the mouse's selection of a tag.
  void TagHelpTick();
  void SelectionTagHelp();

 private:
  QWidget& window_;
  Settings& settings_;
  RichEdit& view_;
  TipWindow* tips_;
};
