// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/replace_template.h"
#include "editor/find/search_lists.h"
#include "editor/find/search_query.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;
class Prompter;
class RichEdit;

// What the Find and Replace dialogs need of the main window.
class FindHost {
 public:
  virtual ~FindHost() = default;
  virtual RichEdit& Editor() = 0;
  virtual Prompter& Prompts() = 0;
  virtual SearchState& Search() = 0;
  // The document without colours while a dialog is open, and coloured again afterwards;
  // both keep the selection and the first visible line.
  virtual void ShowPlain() = 0;
  virtual void ShowColoured() = 0;
  // Status panel 1 (what Replace All did).
  virtual void ShowStatus(const std::string& text) = 0;
};

// "Find.." and "Replace..": a search text (and a replacement) with remembered lists.
class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  SearchDialog(FindHost& host, bool replacing, QWidget* owner);
  ~SearchDialog() override;

  void FindNext();
  void ReplaceOne();
  // Every occurrence replaced as one change of the text, which one Undo takes back; the
  // status bar tells how many ("3 replaced").
  void ReplaceAllText();

  QComboBox* findWhat() const { return combo_[0]; }
  QComboBox* replaceWith() const { return combo_[1]; }
  QCheckBox* fromTop() const { return fromTop_; }
  QCheckBox* matchCase() const { return matchCase_; }
  QCheckBox* wholeWord() const { return wholeWord_; }
  QCheckBox* regex() const { return regex_; }
  QPushButton* findNextButton() const { return findNext_; }
  // The "~" menus' commands for a field (0 find, 1 replace).
  void RemoveEntry(int field);
  void ClearList(int field);

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<std::string> Entries(int field) const;
  void Remember(int field);
  SearchQuery Query() const;
  // The search and the replacement compiled; nullopt after saying why they cannot be.
  struct Replacing {
    std::unique_ptr<TextMatcher> matcher;
    ReplaceTemplate with;
  };
  std::optional<Replacing> PrepareReplace();
  // Replaces the selection when it is a hit; the next search starts after the replacement.
  bool ReplaceSelectedHit(const Replacing& replacing);
  void Tell(const std::string& text);

  FindHost& host_;
  bool replacing_;
  QComboBox* combo_[2] = {nullptr, nullptr};
  QToolButton* tilde_[2] = {nullptr, nullptr};
  QCheckBox* fromTop_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QCheckBox* regex_;
  QPushButton* findNext_;
  bool closed_ = false;
};

// "Find Next.." of the main menu: continues the last search, from the top after one that
// found nothing; false when it found nothing.
bool FindNextAgain(FindHost& host);
