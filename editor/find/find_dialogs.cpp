// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/find_dialogs.h"

#include "editor/find/case_fold.h"
#include "editor/find/document_search.h"
#include "editor/view/rich_edit.h"
#include "platform/accessible_text.h"
#include "platform/window_helpers.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Runs the Find and Replace dialogs and the menu's find-again command on one SearchState kept by
// the host. Both ways of finding go through SearchEditor, which compiles the state's query,
// searches from the state's position and selects the hit; the callers then move the position past
// it, or back to 0 when nothing was found. Replacing a single hit works on the selection, so the
// editor itself carries the hit from finding to replacing. The combo boxes hold the remembered
// texts while a dialog is open: the constructor loads them and done() writes them back once,
// together with the ShowColoured() that answers the constructor's ShowPlain().
const char* ListFile(int field) { return field == 0 ? "find.mru" : "replace.mru"; }

// The title of the dialog's messages.
std::string SearchTitle(bool replacing) { return replacing ? Tr("SearchDialog", "Replace") : Tr("SearchDialog", "Find"); }

enum class EditorSearch { Found, NotFound, Failed };  // Failed: a message said why

// Searches the editor from the state's position and selects the hit.
EditorSearch SearchEditor(RichEdit& rich, Prompter& prompts, const SearchState& state, const char* title) {
  // An empty text counts as not found before anything is compiled, so the caller gives its usual
  // message.
  if (state.text.empty()) return EditorSearch::NotFound;
  CompiledSearch compiled = CompileSearch(state.Query());
  if (!compiled.matcher) {
    prompts.Ask({BadPatternMessage(compiled.error), title, Buttons::Ok, Icon::Exclamation, 0});
    return EditorSearch::Failed;
  }
  const Document& doc = rich.document();
  // The document is read through the callback, piece by piece for a plain text. The lambda holds a
  // reference to `doc`, which is enough because it is used only during this call.
  DocumentHit hit = FindInDocument(
      *compiled.matcher, [&doc](int64_t from, int64_t to) { return doc.TextRange(from, to); }, doc.TextLength(),
      state.position);
  if (hit.status == MatchStatus::TooComplex) {
    prompts.Ask({kTooComplexMessage, title, Buttons::Ok, Icon::Exclamation, 0});
    return EditorSearch::Failed;
  }
  if (hit.status == MatchStatus::NotFound) return EditorSearch::NotFound;
  // These are document offsets; hit.match counts from the start of the piece that was read and
  // would select the wrong place here.
  rich.SetSelStart(hit.at);
  rich.SetSelLength(hit.length);
  return EditorSearch::Found;
}

}  // namespace

// Builds one row for Find and two for Replace. In a Find dialog combo_[1] and tilde_[1] stay null,
// so every loop over the fields must either stop at one or test for null.
SearchDialog::SearchDialog(FindHost& host, bool replacing, QWidget* owner)
    : QDialog(owner), host_(host), replacing_(replacing) {
  setWindowTitle(replacing ? QCoreApplication::translate("SearchDialog", "Replace..") : QCoreApplication::translate("SearchDialog", "Find.."));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* grid = new QGridLayout(this);
  const QString labels[2] = {QCoreApplication::translate("SearchDialog", "Find what:"), QCoreApplication::translate("SearchDialog", "Replace with:")};
  for (int field = 0; field < (replacing ? 2 : 1); ++field) {
    combo_[field] = new QComboBox(this);
    combo_[field]->setEditable(true);
    // Qt would otherwise add the typed text to the list on Enter; here only Remember() adds
    // entries.
    combo_[field]->setInsertPolicy(QComboBox::NoInsert);
    combo_[field]->setMinimumWidth(260);
    // A long remembered text would widen the dialog beyond the screen.
    combo_[field]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // No completion: it would turn "TH" into a remembered "th", and swallow the first
    // Enter to accept itself.
    combo_[field]->setCompleter(nullptr);
    // Three objects are watched for each field: the combo box and its line edit for focus changes,
    // and the popup's view for the Del key.
    combo_[field]->installEventFilter(this);
    combo_[field]->lineEdit()->installEventFilter(this);
    combo_[field]->view()->installEventFilter(this);
    tilde_[field] = new QToolButton(this);
    tilde_[field]->setText(QString::fromUtf8("\xE2\x96\xBE"));
    tilde_[field]->setToolTip(QCoreApplication::translate("SearchDialog", "Remove or clear remembered texts"));
    SetAccessibleText(tilde_[field], tilde_[field]->toolTip(), tilde_[field]->toolTip());
    QSizePolicy keepPlace = tilde_[field]->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);  // hidden while its field has the focus
    tilde_[field]->setSizePolicy(keepPlace);
    auto* menu = new QMenu(tilde_[field]);
    // `field` is captured by value, since the loop variable is gone by the time the menu is used.
    menu->addAction(QCoreApplication::translate("SearchDialog", "&Remove\tDel"), this, [this, field] { RemoveEntry(field); });
    menu->addAction(QCoreApplication::translate("SearchDialog", "&Clear"), this, [this, field] { ClearList(field); });
    if (replacing) {
      menu->addSeparator();
      // No slot is connected: choosing it merely closes the menu.
      menu->addAction(QCoreApplication::translate("SearchDialog", "&Cancel"));
    }
    tilde_[field]->setMenu(menu);
    tilde_[field]->setPopupMode(QToolButton::InstantPopup);
    auto* label = new QLabel(labels[field], this);
    label->setBuddy(combo_[field]);
    SetAccessibleText(combo_[field], labels[field], field == 0 ? QCoreApplication::translate("SearchDialog", "The text to find") : QCoreApplication::translate("SearchDialog", "The text that replaces each one found"));
    grid->addWidget(label, field, 0);
    grid->addWidget(combo_[field], field, 1);
    grid->addWidget(tilde_[field], field, 2);
  }
  fromTop_ = new QCheckBox(QCoreApplication::translate("SearchDialog", "Start from &top"), this);
  matchCase_ = new QCheckBox(QCoreApplication::translate("SearchDialog", "Match &Case"), this);
  wholeWord_ = new QCheckBox(QCoreApplication::translate("SearchDialog", "Match &Whole Word"), this);
  regex_ = new QCheckBox(QCoreApplication::translate("SearchDialog", "Regular e&xpression"), this);
  regex_->setToolTip(replacing ? QCoreApplication::translate("SearchDialog", "The text to find is a regular expression; in the replacement \\1 to \\9 stand for "
                                                                 "its groups, \\0 for the whole hit, \\n for a line end")
                               : QCoreApplication::translate("SearchDialog", "The text to find is a regular expression"));
  // The first search of a new dialog therefore starts at offset 0, whatever position an earlier
  // search left in the host's state.
  fromTop_->setChecked(true);
  // The number of text rows is also the first row of the check boxes. The button column spans
  // these rows and the four boxes: 5 rows for Find, 6 for Replace.
  int row = replacing ? 2 : 1;
  grid->addWidget(fromTop_, row, 1);
  grid->addWidget(matchCase_, row + 1, 1);
  grid->addWidget(wholeWord_, row + 2, 1);
  grid->addWidget(regex_, row + 3, 1);

  auto* buttons = new QVBoxLayout;
  findNext_ = new QPushButton(QCoreApplication::translate("SearchDialog", "&Find Next"), this);
  findNext_->setDefault(true);
  connect(findNext_, &QPushButton::clicked, this, &SearchDialog::FindNext);
  buttons->addWidget(findNext_);
  if (replacing) {
    auto* replace = new QPushButton(QCoreApplication::translate("SearchDialog", "&Replace"), this);
    auto* all = new QPushButton(QCoreApplication::translate("SearchDialog", "Replace &All"), this);
    connect(replace, &QPushButton::clicked, this, &SearchDialog::ReplaceOne);
    connect(all, &QPushButton::clicked, this, &SearchDialog::ReplaceAllText);
    buttons->addWidget(replace);
    buttons->addWidget(all);
  }
  auto* close = new QPushButton(QCoreApplication::translate("SearchDialog", "&Close"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(close);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 3, row + 4, 1);

  // A selection within one line is what the user wants to find.
  std::string selected = host_.Editor().SelText();
  for (int field = 0; field < (replacing ? 2 : 1); ++field)
    for (const auto& entry : LoadTextList(DataFile(ListFile(field))))
      combo_[field]->addItem(QString::fromStdString(entry));
  // The edit text is set only after the lists are filled, because the first item added to an empty
  // combo box becomes its current text. An empty selection has no CR either and leaves the field
  // empty.
  if (selected.find('\r') == std::string::npos) combo_[0]->setEditText(QString::fromStdString(selected));
  else combo_[0]->setEditText("");
  if (replacing) combo_[1]->setEditText("");
  if (!replacing) {
    // Connected after the field was filled, so that the filling does not reset the position. From
    // here on any edit makes the next search start at the top, as a position within the hits of
    // another text means nothing.
    connect(combo_[0], &QComboBox::editTextChanged, this, [this](const QString& text) {
      findNext_->setEnabled(!text.isEmpty());
      host_.Search().position = 0;
    });
    // The signal was not yet connected when the field got its text, so the button's first state is
    // set by hand.
    findNext_->setEnabled(!combo_[0]->currentText().isEmpty());
  }
  // The size is fixed once all widgets are in the layout, and before centring, which needs the
  // final size.
  setFixedSize(sizeHint());
  CenterOverWindow(this, owner);
  host_.ShowPlain();
}

// Covers a dialog destroyed without having been closed: the lists are still saved and the colours
// restored. The host must therefore outlive the dialog.
SearchDialog::~SearchDialog() {
  if (!closed_) done(QDialog::Rejected);
}

// The combo box is the only store of the list while the dialog is open, so entries removed or
// cleared there are missing from what done() saves.
std::vector<std::string> SearchDialog::Entries(int field) const {
  std::vector<std::string> entries;
  for (int i = 0; i < combo_[field]->count(); ++i) entries.push_back(combo_[field]->itemText(i).toStdString());
  return entries;
}

// AddToTextList works on a copy of the entries, and the combo box gets the text only if that copy
// changed in size. The edit text is set again afterwards so that adding the item cannot alter what
// the user typed.
void SearchDialog::Remember(int field) {
  std::vector<std::string> entries = Entries(field);
  size_t before = entries.size();
  AddToTextList(entries, combo_[field]->currentText().toStdString());
  if (entries.size() != before) {
    QString text = combo_[field]->currentText();
    combo_[field]->addItem(text);
    combo_[field]->setEditText(text);
  }
}

// The values are matched by position, so their order must stay that of SearchQuery's members.
SearchQuery SearchDialog::Query() const {
  return {combo_[0]->currentText().toStdString(), matchCase_->isChecked(), wholeWord_->isChecked(),
          regex_->isChecked()};
}

void SearchDialog::Tell(const std::string& text) {
  host_.Prompts().Ask({text, SearchTitle(replacing_), Buttons::Ok, Icon::Exclamation, 0});
}

// Remembers the texts, copies the dialog's settings into the shared state and searches from its
// position. The copy is what lets FindNextAgain repeat this search after the dialog has closed.
void SearchDialog::FindNext() {
  SearchState& state = host_.Search();
  Remember(0);
  if (replacing_) Remember(1);
  // The box works for one search: checked, it sends the position to 0, and the next line unchecks
  // it so that the following click goes on from the hit. A position already at 0 unchecks it too.
  if (fromTop_->isChecked()) state.position = 0;
  if (state.position == 0) fromTop_->setChecked(false);
  SearchQuery query = Query();
  state.matchCase = query.matchCase;
  state.wholeWord = query.wholeWord;
  state.regex = query.regex;
  state.text = query.text;
  EditorSearch found = SearchEditor(host_.Editor(), host_.Prompts(), state, SearchTitle(replacing_).c_str());
  if (found == EditorSearch::Found) {
    // A hit at 10 of length 3 makes the next search start at 13, so the same hit is not found
    // twice.
    state.position = host_.Editor().SelStart() + host_.Editor().SelLength();
    return;
  }
  // The user has already been told why, and the position stays for another try with a corrected
  // expression.
  if (found == EditorSearch::Failed) return;
  // The next search wraps round to the top; checking the box shows this to the user.
  state.position = 0;
  fromTop_->setChecked(true);
  Answer answer = host_.Prompts().Ask({Tr("SearchDialog", "Search String not found.\r\n\r\nClose Dialog?"), SearchTitle(replacing_),
                                       Buttons::YesNo, Icon::Question, 1});
  if (answer == Answer::Yes) accept();
}

// Compiles before anything is changed, so a bad expression or replacement leaves the document
// alone. An empty search text gives nullopt without a message; the other failures have told the
// user.
std::optional<SearchDialog::Replacing> SearchDialog::PrepareReplace() {
  SearchQuery query = Query();
  if (query.text.empty()) return std::nullopt;
  CompiledSearch compiled = CompileSearch(query);
  if (!compiled.matcher) {
    Tell(BadPatternMessage(compiled.error));
    return std::nullopt;
  }
  std::string replacement = combo_[1]->currentText().toStdString();
  // Only a regular expression has its replacement parsed for groups and escapes; for a plain
  // search the typed text is taken as a literal.
  if (!query.regex) return Replacing{std::move(compiled.matcher), ReplaceTemplate::Literal(replacement)};
  std::string error;
  // Parsing needs the group count of the compiled expression, which is why the search text is
  // compiled first.
  std::optional<ReplaceTemplate> with = ReplaceTemplate::Parse(replacement, compiled.matcher->GroupCount(), error);
  if (!with) {
    Tell(error);
    return std::nullopt;
  }
  return Replacing{std::move(compiled.matcher), std::move(*with)};
}

bool SearchDialog::ReplaceSelectedHit(const Replacing& replacing) {
  RichEdit& rich = host_.Editor();
  const int64_t start = rich.SelStart(), length = rich.SelLength();
  // Nothing selected is never taken for a hit, not even when the expression could match an empty
  // text.
  if (length == 0) return false;
  std::string replacement;
  if (!regex_->isChecked()) {
    // The letter case is ignored here whatever "Match Case" says.
    if (!SameIgnoringCase(rich.SelText(), combo_[0]->currentText().toStdString())) return false;
    // A literal replacement does not depend on the hit, so an empty text and match will do.
    replacement = replacing.with.Expand({}, {}, "\r\n");
  } else {
    // The expression decides with the text around the selection (look-behinds, ^ and $).
    std::string text = rich.document().Text();
    TextMatch match;
    // The match must start at the selection and have exactly its length; it also supplies the
    // groups that Expand puts into the replacement.
    if (!replacing.matcher->MatchesExactly(text, static_cast<size_t>(start), static_cast<size_t>(length), match))
      return false;
    replacement = replacing.with.Expand(text, match, "\r\n");
  }
  rich.SetSelText(replacement);
  // Going on after the replacement, not where the old hit ended: a longer replacement is not
  // searched again (td to tdtd would find its own td), a shorter one skips no hit.
  host_.Search().position = start + static_cast<int64_t>(replacement.size());
  return true;
}

// With a hit already selected, say by Find Next, one click replaces it and selects the next.
// Otherwise the click finds the next hit and replaces that one at once.
void SearchDialog::ReplaceOne() {
  std::optional<Replacing> replacing = PrepareReplace();
  if (!replacing) {
    // The empty field is the one case PrepareReplace passes over silently; FindNext gives the user
    // the not-found question instead.
    if (combo_[0]->currentText().isEmpty()) FindNext();
    return;
  }
  if (ReplaceSelectedHit(*replacing)) {
    FindNext();
    return;
  }
  // When this finds nothing, the selection is unchanged and fails the same test again, so nothing
  // is replaced.
  FindNext();
  ReplaceSelectedHit(*replacing);
}

// Works on a copy of the whole text and hands it back in one go; the search position and the
// "Start from top" box play no part.
void SearchDialog::ReplaceAllText() {
  std::string find = combo_[0]->currentText().toStdString();
  if (find.empty()) return;
  RichEdit& rich = host_.Editor();
  int firstLine = rich.FirstVisibleLine();
  std::string text = rich.document().Text();
  size_t replaced = 0;
  if (regex_->isChecked()) {
    std::optional<Replacing> replacing = PrepareReplace();
    if (!replacing) return;
    ReplacedText hits = ReplaceEveryHit(text, *replacing->matcher, replacing->with, "\r\n");
    // Returns before the document is touched, so a search that gave up leaves no half-done
    // replacement.
    if (hits.status == MatchStatus::TooComplex) {
      Tell(kTooComplexMessage);
      return;
    }
    text = std::move(hits.text);
    replaced = hits.count;
  } else {
    ReplaceAll(text, find, combo_[1]->currentText().toStdString(), &replaced);
  }
  // The text outside the first and last change stays, with its colours and the undo steps
  // before; the change is one step of its own.
  rich.SetRedraw(false);
  rich.document().ReplaceWholeText(text, rich.Selected());
  rich.LineScroll(firstLine - rich.FirstVisibleLine());
  rich.SetRedraw(true);
  host_.ShowStatus(Fill(Tr("SearchDialog", "%1 replaced"), {std::to_string(replaced)}));
}

// Qt::MatchFixedString ignores letter case, so the first entry that differs from the field only in
// case is taken as well. A text not in the list gives -1 and removes nothing.
void SearchDialog::RemoveEntry(int field) {
  int index = combo_[field]->findText(combo_[field]->currentText(), Qt::MatchFixedString);
  if (index >= 0) combo_[field]->removeItem(index);
}

void SearchDialog::ClearList(int field) {
  combo_[field]->clear();
}

// Accepting, rejecting and the destructor all end here. `closed_` makes the saving and recolouring
// happen once, even when the destructor follows a normal close.
void SearchDialog::done(int result) {
  if (!closed_) {
    closed_ = true;
    for (int field = 0; field < (replacing_ ? 2 : 1); ++field) SaveTextList(DataFile(ListFile(field)), Entries(field));
    host_.ShowColoured();
  }
  QDialog::done(result);
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
  for (int field = 0; field < 2; ++field) {
    if (!combo_[field]) continue;
    // Del in a field's open list removes the highlighted entry; in the field itself it
    // deletes a character as usual.
    if (watched == combo_[field]->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      // The row is -1 when no entry is highlighted. The key is swallowed in either case and does
      // not reach the list.
      int index = combo_[field]->view()->currentIndex().row();
      if (index >= 0) combo_[field]->removeItem(index);
      return true;
    }
    if (watched != combo_[field] && watched != combo_[field]->lineEdit()) continue;
    if (event->type() == QEvent::FocusIn) {
      tilde_[field]->hide();
      // Selecting waits until the event loop runs again, because the mouse click that brought the
      // focus would otherwise clear the selection. With the combo box as context the call is
      // dropped if the box is destroyed first.
      if (!replacing_) QTimer::singleShot(0, combo_[field], [this, field] { combo_[field]->lineEdit()->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
      tilde_[field]->show();
    }
  }
  // Focus changes are only observed and passed on; the fields still need them for their own
  // handling.
  return QDialog::eventFilter(watched, event);
}

// Needs no open dialog: text, options and position all come from the host's state, and a hit moves
// the position on just as in SearchDialog::FindNext.
bool FindNextAgain(FindHost& host) {
  SearchState& state = host.Search();
  if (!state.CanFindAgain()) return false;
  EditorSearch found = SearchEditor(host.Editor(), host.Prompts(), state, SearchTitle(false).c_str());
  if (found == EditorSearch::Found) {
    state.position = host.Editor().SelStart() + host.Editor().SelLength();
    return true;
  }
  if (found == EditorSearch::Failed) return false;
  // The next one starts from the top again.
  state.position = 0;
  host.Prompts().Ask({Tr("SearchDialog", "Search String not found."), SearchTitle(false), Buttons::Ok, Icon::Information, 0});
  return false;
}
