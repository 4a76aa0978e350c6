// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_search_window.h"

#include "editor/find/search_lists.h"
#include "editor/find/site_results.h"
#include "platform/window_helpers.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

namespace {

// Runs the search and replace window on the user interface thread while SiteSearch and SiteReplace
// do the work elsewhere. StartSearch checks the query, clears the list and starts a search; a
// timer then calls Poll, which moves finished pages through pending_ into the tree and ends with
// SearchFinished. AskAndReplace picks pages from pagesWithHits_, starts the replace, and the same
// Poll brings its results back until ReplaceFinished. search_ and replace_ are set only while
// their work lasts, and StartSearch and ReplaceAll return at once if either is. listed_,
// listedFolder_ and listComplete_ tell whether the list still fits the fields.
constexpr const char* kTitle = "Find in Site";
// Milliseconds the window spends on adding rows between two looks at the user's input.
constexpr qint64 kListingSlice = 30;

QString Q(const std::string& text) { return QString::fromStdString(text); }

void FillCombo(QComboBox* combo, const char* file) {
  for (const auto& entry : LoadTextList(DataFile(file))) combo->addItem(Q(entry));
  // Adding the first entry to an empty combo box makes it current, so its text would otherwise
  // stand in the field.
  combo->setEditText("");
}

std::vector<std::string> Entries(const QComboBox* combo) {
  std::vector<std::string> entries;
  for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
  return entries;
}

void Remember(QComboBox* combo) {
  std::vector<std::string> entries = Entries(combo);
  size_t before = entries.size();
  QString text = combo->currentText();
  AddToTextList(entries, text.toStdString());
  // The combo box gets a new row only if AddToTextList made the list longer.
  if (entries.size() != before) {
    combo->addItem(text);
    combo->setEditText(text);
  }
}

// Compares the files, not just the spelling, so a page reached through a symbolic link is
// recognised too. An empty path (no page open) matches nothing, and a failed lookup counts as
// different instead of throwing.
bool SamePage(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

// A window of the dialog kind, though not modal: window managers keep it above the editor,
// also while the editor is used and while a question of the editor is up.
SiteSearchWindow::SiteSearchWindow(SiteSearchHost& host, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      host_(host) {
  setObjectName("findInSite");
  setWindowTitle(kTitle);
  auto* grid = new QGridLayout(this);
  auto field = [&](int row, const char* caption, QComboBox*& combo, bool editable) {
    combo = new QComboBox(this);
    combo->setEditable(editable);
    // Enter must not add a row by itself; Remember does that once a query has proved usable.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The width follows this count instead of the longest entry, so a long path does not stretch
    // the window.
    combo->setMinimumContentsLength(40);
    if (editable) combo->setCompleter(nullptr);  // it would turn "TH" into a remembered "th"
    auto* label = new QLabel(caption, this);
    // The buddy is what lets the caption's Alt key move the focus to the combo box.
    label->setBuddy(combo);
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1, 1, 3);
  };
  field(0, "Fi&nd what:", findWhat_, true);
  field(1, "Re&place with:", replaceWith_, true);
  field(2, "Look &in:", lookIn_, false);
  matchCase_ = new QCheckBox("Match &Case", this);
  wholeWord_ = new QCheckBox("Match &Whole Word", this);
  regex_ = new QCheckBox("Regular e&xpression", this);
  grid->addWidget(matchCase_, 3, 1);
  grid->addWidget(wholeWord_, 3, 2);
  grid->addWidget(regex_, 3, 3);

  auto* buttons = new QVBoxLayout;
  findAll_ = new QPushButton("&Find All", this);
  replaceAll_ = new QPushButton("&Replace All..", this);
  stop_ = new QPushButton("&Stop", this);
  auto* close = new QPushButton("C&lose", this);
  for (QPushButton* b : {findAll_, replaceAll_, stop_, close}) buttons->addWidget(b);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 4, 4, 1);
  connect(findAll_, &QPushButton::clicked, this, &SiteSearchWindow::FindAll);
  connect(replaceAll_, &QPushButton::clicked, this, &SiteSearchWindow::ReplaceAll);
  connect(stop_, &QPushButton::clicked, this, &SiteSearchWindow::Stop);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Enter in a field finds, as the default button of a dialog would.
  for (QComboBox* combo : {findWhat_, replaceWith_})
    connect(combo->lineEdit(), &QLineEdit::returnPressed, this, &SiteSearchWindow::FindAll);
  // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { this->close(); });

  results_ = MakeResultsList(this);
  connect(results_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { OpenResult(item); });
  grid->addWidget(results_, 4, 0, 1, 5);
  grid->setRowStretch(4, 1);
  summary_ = new QLabel(this);
  // Text set here can hold page names, and a name with "<" in it must not be read as markup.
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  progress_ = new QProgressBar(this);
  progress_->setMaximumWidth(200);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(summary_, 1);
  bottom->addWidget(progress_);
  grid->addLayout(bottom, 5, 0, 1, 5);

  poll_ = new QTimer(this);
  poll_->setInterval(50);
  connect(poll_, &QTimer::timeout, this, &SiteSearchWindow::Poll);
  FillCombo(findWhat_, "find.mru");
  FillCombo(replaceWith_, "replace.mru");
  // Touches the buttons, the progress bar and the timer, so it has to come after all of them are
  // made.
  ShowRunning(false);
  resize(760, 520);
  if (owner) CenterOverWindow(this, owner);
}

SiteSearchWindow::~SiteSearchWindow() = default;

void SiteSearchWindow::LookIn(const std::string& folder) {
  // Taken before the list is cleared, because Folder() reads the current row.
  std::string keep = folder.empty() ? Folder() : folder;
  lookIn_->clear();
  for (const SiteSearchHost::Folder& site : host_.SiteFolders())
    lookIn_->addItem(Q(site.caption + "  (" + site.path + ")"), Q(site.path));
  // A folder that is not itself a site gets a row of its own at the top, so that it can be
  // selected.
  if (!keep.empty() && lookIn_->findData(Q(keep)) < 0) lookIn_->insertItem(0, Q(keep), Q(keep));
  // findData gives -1 when there is nothing to keep; the first site is then chosen.
  lookIn_->setCurrentIndex(std::max(0, lookIn_->findData(Q(keep))));
  // The hint is given only while the summary is empty, so it does not replace the result of an
  // earlier search.
  if (summary_->text().isEmpty() && lookIn_->count() == 0)
    summary_->setText("There is no site to look in yet: add one with File > New Base Folder.");
}

SearchQuery SiteSearchWindow::Query() const {
  return {findWhat_->currentText().toStdString(), matchCase_->isChecked(), wholeWord_->isChecked(),
          regex_->isChecked()};
}

// Reads the path stored with the row, not its caption. The result is empty when the list has no
// row.
std::string SiteSearchWindow::Folder() const { return lookIn_->currentData().toString().toStdString(); }

// Shortens a path against the folder searched, not the one now selected. With "/srv/site" listed,
// "/srv/site/a/b.html" becomes "a/b.html", but "/srv/site2/b.html" stays whole because no slash
// follows the folder. An empty path stays empty.
std::string SiteSearchWindow::Shown(const std::string& path) const {
  const std::string& folder = listedFolder_;
  if (folder.size() < path.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/')
    return path.substr(folder.size() + 1);
  return path;
}

void SiteSearchWindow::Tell(const std::string& text) {
  host_.Prompts().Ask({text, kTitle, Buttons::Ok, Icon::Exclamation, 0});
}

void SiteSearchWindow::FindAll() { StartSearch(false); }

// If the query or folder has changed, or the list is not complete, a new search runs first and
// SearchFinished goes on to the questions. The replacement text is not compared, since changing it
// leaves the hits as they are.
void SiteSearchWindow::ReplaceAll() {
  if (Running()) return;
  // The list of a whole search for the same text is what the user has seen and agrees to.
  if (listComplete_ && Query() == listed_ && Folder() == listedFolder_) AskAndReplace();
  else StartSearch(true);
}

// Only asks the work to end. search_ and replace_ stay set, and Running() true, until Poll sees
// them finished.
void SiteSearchWindow::Stop() {
  if (search_) search_->Cancel();
  if (replace_) replace_->Cancel();
}

// All checks come before the list is cleared, so a bad pattern or a missing folder leaves the
// earlier results in place.
void SiteSearchWindow::StartSearch(bool replaceAfter) {
  if (Running()) return;
  SearchQuery query = Query();
  if (query.text.empty()) return;
  std::string folder = Folder();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
    Tell(folder.empty() ? "There is no site to look in yet: add one with File > New Base Folder."
                        : "The folder " + folder + " cannot be found.");
    return;
  }
  CompiledSearch compiled = CompileSearch(query);
  if (!compiled.matcher) {
    Tell(BadPatternMessage(compiled.error));
    return;
  }
  Remember(findWhat_);
  if (replaceAfter) Remember(replaceWith_);
  SaveLists();
  results_->clear();
  // These point to rows that results_->clear() has just deleted, so the two must be emptied
  // together.
  pageItems_.clear();
  pending_.clear();
  pagesWithHits_.clear();
  hits_ = shownHits_ = notText_ = tooLarge_ = 0;
  tooComplex_ = false;
  // Kept beyond the search: AskAndReplace hands the same matcher to SiteReplace, so the replace
  // uses the pattern the list was made with even if the fields have been edited since.
  matcher_ = std::shared_ptr<const TextMatcher>(std::move(compiled.matcher));
  listed_ = query;
  listedFolder_ = folder;
  // Stays false until SearchFinished has seen the whole search through.
  listComplete_ = false;
  replaceAfterSearch_ = replaceAfter;
  search_ = std::make_unique<SiteSearch>(folder, matcher_);
  summary_->setText("Listing the pages...");
  ShowRunning(true);
}

void SiteSearchWindow::Poll() {
  if (search_) {
    for (SitePageHits& page : search_->TakeResults()) pending_.push_back(std::move(page));
    // A few hundred rows at a time, so that the window answers the user between them.
    QElapsedTimer slice;
    slice.start();
    // Rows that do not fit in the slice wait in pending_ for the next tick, and the search does
    // not count as finished here until they are listed.
    while (!pending_.empty() && slice.elapsed() < kListingSlice) {
      AddPage(std::move(pending_.front()));
      pending_.pop_front();
    }
    SiteSearch::Progress p = search_->progress();
    if (!p.listing) {
      // At least 1, because a range of 0 to 0 would show the busy animation for a folder without
      // pages.
      progress_->setRange(0, static_cast<int>(std::max<size_t>(p.pages, 1)));
      progress_->setValue(static_cast<int>(p.done));
      summary_->setText(Q("Searching... " + std::to_string(p.done) + " of " + std::to_string(p.pages) + " pages, " +
                          CountOf(hits_, "hit") + " so far"));
    }
    // Pages may have finished between the first TakeResults and this check. They are fetched once
    // more, and if there are some they are queued and the end waits for a later tick;
    // SearchFinished destroys the search and would lose them.
    if (search_->Finished() && pending_.empty()) {
      std::vector<SitePageHits> last = search_->TakeResults();
      if (last.empty()) SearchFinished();
      for (SitePageHits& page : last) pending_.push_back(std::move(page));
    }
  }
  if (replace_) {
    for (PageReplaced& page : replace_->TakeResults()) NoteReplaced(page);
    SiteReplace::Progress p = replace_->progress();
    progress_->setRange(0, static_cast<int>(std::max<size_t>(p.pages, 1)));
    progress_->setValue(static_cast<int>(p.done));
    if (replace_->Finished()) ReplaceFinished();
  }
}

// Skipped pages are only counted for the summary. They get no row and do not enter pagesWithHits_,
// so a replace never offers them.
void SiteSearchWindow::AddPage(SitePageHits page) {
  switch (page.outcome) {
    case PageOutcome::NotText: ++notText_; return;
    case PageOutcome::TooLarge: ++tooLarge_; return;
    case PageOutcome::TooComplex: tooComplex_ = true; return;
    case PageOutcome::Searched: break;
  }
  // Counts every hit, while shownHits_ counts rows. A page with 1500 hits brings at most 1000 to
  // list, and the difference tells the summary that the list was cut.
  hits_ += page.hitCount;
  pagesWithHits_.emplace_back(page.path, page.hitCount);
  pageItems_[page.path] = AddPageItem(results_, page, Shown(page.path), shownHits_);
}

void SiteSearchWindow::SearchFinished() {
  bool cancelled = search_->Cancelled();
  size_t searched = search_->progress().done;
  size_t unreadableFolders = search_->UnreadableFolders();
  // The search is gone and the timer stopped before any message opens, so a message with an event
  // loop of its own cannot enter Poll again through the timer. What the summary needs is read
  // before this.
  search_.reset();
  ShowRunning(false);
  listComplete_ = !cancelled && !tooComplex_;
  summary_->setText(Q(SearchSummary({cancelled, tooComplex_, hits_, pagesWithHits_.size(), searched, notText_,
                                      tooLarge_, unreadableFolders, shownHits_ < hits_})));
  if (tooComplex_) Tell(kTooComplexMessage);
  // A search that was stopped or gave up leads to no questions, as its list does not hold every
  // hit.
  if (replaceAfterSearch_ && listComplete_ && hits_ > 0) AskAndReplace();
  replaceAfterSearch_ = false;
  if (results_->topLevelItemCount() > 0 && !results_->currentItem())
    results_->setCurrentItem(results_->topLevelItem(0));
}

// Works in two steps: the user first chooses among the pages, and only then does SiteReplace start
// with those chosen. It relies on matcher_, listed_ and pagesWithHits_ coming from the same
// search.
void SiteSearchWindow::AskAndReplace() {
  std::string replacement = replaceWith_->currentText().toStdString();
  std::optional<ReplaceTemplate> with = ReplaceTemplate::Literal(replacement);
  // Asks the listed query, not the check box, which may have been changed while the search ran. A
  // replacement that Parse refuses ends here, before any question.
  if (listed_.regex) {
    std::string error;
    with = ReplaceTemplate::Parse(replacement, matcher_->GroupCount(), error);
    if (!with) {
      Tell(error);
      return;
    }
  }
  Remember(replaceWith_);
  SaveLists();
  const std::string current = host_.CurrentFile();
  const bool dirty = host_.DocumentDirty();
  skippedPage_.clear();
  std::vector<std::string> chosen;
  bool all = false;
  for (const auto& [path, hits] : pagesWithHits_) {
    if (dirty && SamePage(path, current)) {
      // Writing it would leave the editor's unsaved copy to overwrite the replacement.
      skippedPage_ = path;
      ShowLeftOut(pageItems_[path], Shown(path));
      continue;
    }
    // After Yes to All the later pages are taken without a question, but the check for unsaved
    // changes above still applies to each. Of pages a, b, c and d, the answers No for a and Yes to
    // All for b choose b, c and d.
    if (!all) {
      Answer answer = host_.Prompts().Ask({"Replace the " + CountOf(hits, "hit") + " in " + Shown(path) + "?",
                                           kTitle, Buttons::YesToAllNoCancel, Icon::Question, 0});
      // Cancel ends the whole replace before anything is written.
      if (answer == Answer::Cancel) return;
      if (answer == Answer::No) continue;
      all = answer == Answer::YesToAll;
    }
    chosen.push_back(path);
  }
  listComplete_ = false;  // the hits the list shows are gone once replaced
  replaced_ = replacedPages_ = failedPages_ = 0;
  replacedCurrent_ = false;
  if (chosen.empty()) {
    summary_->setText(Q(ReplaceSummary(false, 0, 0, 0, Shown(skippedPage_))));
    return;
  }
  replace_ = std::make_unique<SiteReplace>(std::move(chosen), matcher_, std::move(*with));
  summary_->setText("Replacing...");
  ShowRunning(true);
}

void SiteSearchWindow::ReplaceFinished() {
  // Fetches pages that finished after Poll last asked, before the replace is destroyed.
  for (PageReplaced& page : replace_->TakeResults()) NoteReplaced(page);
  // Judged by the pages done, not by the Stop button: 3 of 10 is cancelled, but a stop that came
  // after the last page is not.
  bool cancelled = replace_->progress().done < replace_->progress().pages;
  replace_.reset();
  ShowRunning(false);
  summary_->setText(
      Q(ReplaceSummary(cancelled, replaced_, replacedPages_, failedPages_, Shown(skippedPage_))));
  // The editor shows the page it has open as it now is on disk, unless the user began to
  // change it meanwhile (then the editor asks before it saves over the replacement).
  if (replacedCurrent_ && !host_.DocumentDirty()) host_.ReloadCurrentPage();
}

// A page with an error counts as failed, whatever its count says. One without an error but with
// nothing replaced counts as neither failed nor replaced.
void SiteSearchWindow::NoteReplaced(const PageReplaced& page) {
  auto item = pageItems_.find(page.path);
  if (item != pageItems_.end()) ShowReplaced(item->second, page, Shown(page.path));
  if (!page.error.empty()) {
    ++failedPages_;
    return;
  }
  replaced_ += page.count;
  if (page.count == 0) return;
  ++replacedPages_;
  // Once true it stays true for the rest of this replace. The open page is asked for each time,
  // since the user can open another one meanwhile.
  replacedCurrent_ = replacedCurrent_ || SamePage(page.path, host_.CurrentFile());
}

void SiteSearchWindow::OpenResult(QTreeWidgetItem* item) {
  ResultPlace place = PlaceOf(item);
  // A row without a path leads nowhere and is ignored.
  if (place.path.empty()) return;
  host_.OpenPageAt(place.path, place.line, place.column, place.length);
}

// Keeps the buttons, the progress bar and the timer in step. Poll runs only between a call with
// true and the next with false, so whoever starts work must call this or its results are never
// fetched.
void SiteSearchWindow::ShowRunning(bool running) {
  findAll_->setEnabled(!running);
  replaceAll_->setEnabled(!running);
  stop_->setEnabled(running);
  progress_->setVisible(running);
  if (running) {
    progress_->setRange(0, 0);  // busy until the pages are listed
    poll_->start();
  } else {
    poll_->stop();
  }
}

void SiteSearchWindow::SaveLists() {
  SaveTextList(DataFile("find.mru"), Entries(findWhat_));
  SaveTextList(DataFile("replace.mru"), Entries(replaceWith_));
}

void SiteSearchWindow::closeEvent(QCloseEvent* event) {
  // The work ends after the page in hand; what was found stays listed for next time.
  Stop();
  SaveLists();
  // Nothing here stops the timer, so Poll still brings the cancelled work to its end.
  event->accept();
}
