// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/search_query.h"
#include "editor/find/site_replace.h"
#include "editor/find/site_search.h"

#include <QWidget>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// What Find in Site needs of the main window.
class SiteSearchHost {
 public:
  virtual ~SiteSearchHost() = default;
  virtual Prompter& Prompts() = 0;
  struct Folder {
    std::string caption;  // the site's name
    std::string path;
  };
  // The base folders, for "Look in".
  virtual std::vector<Folder> SiteFolders() = 0;
  // The page open in the editor (empty for none) and whether it has unsaved changes.
  virtual std::string CurrentFile() = 0;
  virtual bool DocumentDirty() = 0;
  // Opens the page as every open does (asking to save the current page first) and selects
  // [column, column + length) of its 1-based line; false when it was not opened.
  virtual bool OpenPageAt(const std::string& path, int64_t line, size_t column, size_t length) = 0;
  // A replace changed the page open in the editor, which has no unsaved changes: read it again.
  virtual void ReloadCurrentPage() = 0;
};

// "Find in Site": finds a text in every page of a folder, lists the hits by page and line,
// opens a page at a hit, and replaces in the pages the user agrees to. The work runs away
// from the window's thread; the window shows how far it is and can stop it.
class SiteSearchWindow : public QWidget {
  Q_OBJECT
 public:
  SiteSearchWindow(SiteSearchHost& host, QWidget* owner);
  ~SiteSearchWindow() override;

  // Shows the window looking in `folder` (one of the sites, or a folder of one).
  void LookIn(const std::string& folder);
  void FindAll();
  void ReplaceAll();
  void Stop();
  bool Running() const { return search_ || replace_; }
  // A row of the list: a hit opens its page there, a page at its first hit.
  void OpenResult(QTreeWidgetItem* item);

  QComboBox* findWhat() const { return findWhat_; }
  QComboBox* replaceWith() const { return replaceWith_; }
  QComboBox* lookIn() const { return lookIn_; }
  QCheckBox* matchCase() const { return matchCase_; }
  QCheckBox* wholeWord() const { return wholeWord_; }
  QCheckBox* regex() const { return regex_; }
  QTreeWidget* results() const { return results_; }
  QLabel* summary() const { return summary_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SearchQuery Query() const;
  std::string Folder() const;
  std::string Shown(const std::string& path) const;
  void Tell(const std::string& text);
  void StartSearch(bool replaceAfter);
  void Poll();
  void AddPage(SitePageHits page);
  void SearchFinished();
  void AskAndReplace();
  void ReplaceFinished();
  void NoteReplaced(const PageReplaced& page);
  void ShowRunning(bool running);
  void SaveLists();

  SiteSearchHost& host_;
  QComboBox* findWhat_;
  QComboBox* replaceWith_;
  QComboBox* lookIn_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QCheckBox* regex_;
  QPushButton* findAll_;
  QPushButton* replaceAll_;
  QPushButton* stop_;
  QTreeWidget* results_;
  QLabel* summary_;
  QProgressBar* progress_;
  QTimer* poll_;

  std::shared_ptr<const TextMatcher> matcher_;
  std::unique_ptr<SiteSearch> search_;
  std::unique_ptr<SiteReplace> replace_;
  // What the list shows: the query and folder it was made for, and its pages with hits.
  SearchQuery listed_;
  std::string listedFolder_;
  bool listComplete_ = false;
  bool replaceAfterSearch_ = false;
  std::vector<std::pair<std::string, size_t>> pagesWithHits_;  // and their hits
  std::unordered_map<std::string, QTreeWidgetItem*> pageItems_;
  std::deque<SitePageHits> pending_;  // found, not listed yet
  size_t hits_ = 0, shownHits_ = 0, notText_ = 0, tooLarge_ = 0;
  bool tooComplex_ = false;
  // The replace under way.
  std::string skippedPage_;
  size_t replaced_ = 0, replacedPages_ = 0, failedPages_ = 0;
  bool replacedCurrent_ = false;
};
