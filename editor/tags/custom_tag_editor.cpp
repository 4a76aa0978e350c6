// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/custom_tag_editor.h"

#include "platform/window_helpers.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fields hold lines as the widget does (LF); the tags keep CR LF as the document does.
std::string WithCrLf(const QString& text) {
  // Existing CRs are dropped first, so a CR LF is not doubled: "a\nb" and "a\r\nb" both give
  // "a\r\nb". UTF-8 never uses these two byte values inside a longer character, so going byte by
  // byte splits nothing.
  std::string out;
  for (char c : text.toStdString()) {
    if (c == '\r') continue;
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}

QString ForField(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  return shown;
}

}  // namespace

CustomTagEditor::CustomTagEditor(CustomTagList& list, std::string file, std::function<void()> rebuildMenu,
                                 Prompter& prompter, QWidget* owner)
    : QDialog(owner),
      list_(list),
      backup_(list),
      file_(std::move(file)),
      rebuildMenu_(std::move(rebuildMenu)),
      prompter_(prompter) {
  setObjectName("ctEdit");
  setWindowTitle("Custom Tag Editor");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  list1_ = new QListWidget(this);
  list1_->setMinimumWidth(150);
  name_ = new QLineEdit(this);
  cboMacKeys_ = new QComboBox(this);
  for (const std::string& key : OfferedMacroKeyNames()) cboMacKeys_->addItem(QString::fromStdString(key));
  cboMacKeys_->setCurrentIndex(0);
  QFont courier("Courier New");
  courier.setPointSizeF(9.75);
  courier.setStyleHint(QFont::Monospace);
  begin_ = new QPlainTextEdit(this);
  end_ = new QPlainTextEdit(this);
  for (QPlainTextEdit* field : {begin_, end_}) {
    field->setFont(courier);
    field->setTabChangesFocus(true);
    field->setMinimumSize(320, 90);
  }
  add_ = new QPushButton("&Add", this);
  auto* clear = new QPushButton("&Clear", this);
  delete_ = new QPushButton("&Delete", this);
  auto* ok = new QPushButton("&OK", this);
  auto* cancel = new QPushButton("&Cancel", this);
  for (QPushButton* button : {add_, clear, delete_, cancel}) button->setAutoDefault(false);
  ok->setDefault(true);
  add_->setEnabled(false);
  delete_->setEnabled(false);

  auto label = [this](const char* text, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setBuddy(buddy);
    return l;
  };
  auto* grid = new QGridLayout(this);
  grid->addWidget(label("Custom Tags:", list1_), 0, 0);
  grid->addWidget(list1_, 1, 0, 6, 1);
  grid->addWidget(label("Name:", name_), 0, 1);
  grid->addWidget(name_, 1, 1);
  grid->addWidget(label("Macro Key:", cboMacKeys_), 0, 2);
  grid->addWidget(cboMacKeys_, 1, 2);
  grid->addWidget(label("Beginning:", begin_), 2, 1, 1, 2);
  grid->addWidget(begin_, 3, 1, 1, 2);
  grid->addWidget(label("End:", end_), 4, 1, 1, 2);
  grid->addWidget(end_, 5, 1, 1, 2);
  auto* edits = new QHBoxLayout;
  edits->addWidget(add_);
  edits->addWidget(clear);
  edits->addWidget(delete_);
  edits->addStretch(1);
  edits->addWidget(ok);
  edits->addWidget(cancel);
  grid->addLayout(edits, 6, 1, 1, 2);

  if (list_.hasTags)
    for (const CustomTag& tag : list_.tags) list1_->addItem(QString::fromStdString(tag.name));

  // A tag is chosen by selecting it; the list making its first row current when it gets
  // the focus chooses nothing.
  connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
    QList<QListWidgetItem*> chosen = list1_->selectedItems();
    if (!chosen.isEmpty()) SelectTag(list1_->row(chosen.front()));
  });
  name_->installEventFilter(this);
  connect(name_, &QLineEdit::textChanged, this, &CustomTagEditor::NameEdited);
  connect(add_, &QPushButton::clicked, this, &CustomTagEditor::AddOrUpdate);
  connect(clear, &QPushButton::clicked, this, &CustomTagEditor::ClearFields);
  connect(delete_, &QPushButton::clicked, this, &CustomTagEditor::DeleteTag);
  connect(ok, &QPushButton::clicked, this, &CustomTagEditor::accept);
  connect(cancel, &QPushButton::clicked, this, &CustomTagEditor::reject);
  setFixedSize(sizeHint());
  CenterOverWindow(this, owner);
  // The user starts where the work is: with tags, at the first one, shown, so the arrows
  // walk the tags with their texts in view (and Tab leads on to its name, all selected, where
  // typing a new name starts a new tag); with none, at the name of the first tag.
  if (list_.hasTags && list1_->count() > 0) {
    list1_->setCurrentRow(0);
    list1_->setFocus();
  } else {
    name_->setFocus();
  }
  // Keys a tag lost as the file was read, told here unless told already (once: Cancel
  // does not bring the telling back).
  TellWithdrawnKeys(list_, prompter_);
  backup_.withdrawn.clear();
}

CustomTag CustomTagEditor::Fields() const {
  return {name_->text().toStdString(), WithCrLf(begin_->toPlainText()), WithCrLf(end_->toPlainText()),
          cboMacKeys_->currentText().toStdString()};
}

void CustomTagEditor::ShowFields(const CustomTag& tag) {
  QString name = QString::fromStdString(tag.name);
  // Setting the text moves the cursor to the end, so a name the user has just typed is left alone.
  // When it does change, the signal is blocked, or NameEdited would run in the middle of the load.
  if (name_->text() != name) {
    QSignalBlocker quiet(name_);
    name_->setText(name);
  }
  begin_->setPlainText(ForField(tag.begin));
  end_->setPlainText(ForField(tag.end));
  int key = cboMacKeys_->findText(QString::fromStdString(tag.macro));
  cboMacKeys_->setCurrentIndex(key < 0 ? 0 : key);
}

void CustomTagEditor::EmptyFields() {
  begin_->clear();
  end_->clear();
  cboMacKeys_->setCurrentIndex(0);
}

void CustomTagEditor::SelectTag(int row) {
  if (row < 0 || !list_.hasTags || row >= static_cast<int>(list_.tags.size())) return;
  ShowFields(list_.tags[static_cast<size_t>(row)]);
  delete_->setEnabled(true);
  add_->setText("&Update");
  add_->setEnabled(true);
}

// With "Box" selected, typing on to "Boxs" finds no match: the caption turns to "&Add" and the old
// texts are emptied, so that they don't slip into the new tag. Going back to "Box" matches again
// and selects its row, which reloads the fields through SelectTag. While a new name stays
// unmatched, texts already typed are kept.
void CustomTagEditor::NameEdited(const QString& name) {
  if (name.isEmpty()) {
    add_->setText("&Add");
    add_->setEnabled(false);
    list1_->setCurrentRow(-1);
    delete_->setEnabled(false);
    EmptyFields();
    return;
  }
  add_->setEnabled(true);
  int match = FindListItemExact(name, list1_);
  if (add_->text() == "&Update" && match < 0) {
    add_->setText("&Add");
    EmptyFields();
    QSignalBlocker quiet(list1_);
    list1_->setCurrentRow(-1);
    delete_->setEnabled(false);
  } else if (add_->text() == "&Add" && match >= 0) {
    add_->setText("&Update");
    list1_->setCurrentRow(match);
  }
}

void CustomTagEditor::AddOrUpdate() {
  CustomTag tag = Fields();
  if (tag.name.empty()) return;
  if (add_->text() == "&Add") {
    // While `hasTags` is false the contents of `tags` don't count, so the first tag replaces them.
    if (list_.hasTags) list_.tags.push_back(tag);
    else list_.tags = {tag};
    list_.hasTags = true;
    list1_->addItem(QString::fromStdString(tag.name));
  } else {
    int row = list1_->currentRow();
    if (row < 0 || row >= static_cast<int>(list_.tags.size())) return;
    list_.tags[static_cast<size_t>(row)] = tag;
    list1_->item(row)->setText(QString::fromStdString(tag.name));
  }
  ClearFields();
}

void CustomTagEditor::ClearFields() {
  {
    // clear() emits textChanged only if there was text; blocking it and calling NameEdited
    // directly gives one reset in either case.
    QSignalBlocker quiet(name_);
    name_->clear();
  }
  NameEdited({});  // an empty name also clears the rest and the selection
}

void CustomTagEditor::DeleteTag() {
  int row = list1_->currentRow();
  if (row < 0 || !list_.hasTags || row >= static_cast<int>(list_.tags.size())) return;
  if (list_.tags.size() == 1) {
    list_ = CustomTagList{};
  } else {
    list_.tags.erase(list_.tags.begin() + row);
  }
  {
    // Removing the current row can make a neighbour current, and with signals on SelectTag would
    // load that one. takeItem() gives up ownership, hence the delete.
    QSignalBlocker quiet(list1_);
    delete list1_->takeItem(row);
    list1_->setCurrentRow(-1);
  }
  ClearFields();
  delete_->setEnabled(false);
}

void CustomTagEditor::accept() {
  // A failed save is reported but doesn't keep the dialog open: the edits stay in `list_`, and the
  // menu callback still runs.
  if (!SaveCustomTags(list_, file_)) ShowError(prompter_, "The custom tags could not be saved to " + file_ + ".");
  if (rebuildMenu_) rebuildMenu_();
  QDialog::accept();
}

void CustomTagEditor::reject() {
  // Escape and the window's close button arrive here too, so they also discard the edits.
  list_ = backup_;
  QDialog::reject();
}

// Enter in "Name:" adds or updates the typed tag. It closes the editor (as its default
// button, "&OK") only when nothing typed would be lost by that.
bool CustomTagEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != name_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
  // AddOrUpdate empties the fields when it succeeds, so a second Enter closes the dialog. With no
  // name but text in "Beginning:" or "End:", Enter does nothing. Returning true keeps the key from
  // the default button.
  if (!name_->text().isEmpty()) AddOrUpdate();
  else if (begin_->toPlainText().isEmpty() && end_->toPlainText().isEmpty()) accept();
  return true;
}
