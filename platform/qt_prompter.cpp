// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_prompter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::StandardButton StandardOf(Answer answer) {
  switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::YesToAll: return QMessageBox::YesToAll;
  }
  // Reached only by a value outside the cases above.
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QStringList QtFileFilters(const std::string& filter) {
  QStringList out;
  // Matches one pair of parentheses at the very end, with the blanks around it; without its
  // removal the patterns would stand in the name twice.
  static const QRegularExpression trailingPatterns(R"(\s*\([^()]*\)\s*$)");
  for (const auto& [description, patterns] : ParseFileFilter(filter)) {
    QStringList globs;
    // "*.*" means every file; here many files have no dot at all.
    for (const auto& p : patterns) globs << (p == "*.*" ? QStringLiteral("*") : Q(p));
    QString desc = Q(description);
    desc.remove(trailingPatterns);
    out << QStringLiteral("%1 (%2)").arg(desc, globs.join(' '));
  }
  return out;
}

Answer QtPrompter::Ask(const Message& message) {
  QMessageBox box(IconOf(message.icon), Q(message.title), Q(message.text), QMessageBox::NoButton, owner_);
  box.setTextFormat(Qt::PlainText);  // the texts name files and tags, never markup to be drawn
  auto answers = ButtonsOf(message.buttons);
  for (Answer a : answers) box.addButton(StandardOf(a));
  box.setDefaultButton(StandardOf(DefaultAnswer(message)));
  // What Escape or closing the box means: the only button when there is just one, No for a Yes/No
  // box, otherwise Cancel. It is also the answer when no button of the box is found to be the
  // clicked one.
  Answer escape = answers.size() == 1 ? answers[0] : Answer::Cancel;
  for (Answer a : answers)
    if (a == Answer::No && message.buttons == Buttons::YesNo) escape = Answer::No;
  // The box returns null for a button it does not have, and then no escape button is set.
  if (auto* b = box.button(StandardOf(escape))) box.setEscapeButton(b);
  box.exec();
  auto* clicked = box.clickedButton();
  for (Answer a : answers)
    if (box.button(StandardOf(a)) == clicked) return a;
  return escape;
}

std::optional<std::string> QtPrompter::Input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  bool ok = false;
  QString text = QInputDialog::getText(owner_, Q(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
  // A cancelled box gives nullopt, while an empty text that was accepted gives an empty string;
  // callers can tell the two apart.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::string QtPrompter::OpenFileName(const FileDialogRequest& request) {
  QStringList filters = QtFileFilters(request.filter);
  // filterIndex counts from 1, so 2 picks filters[1]; 0 or a number past the list leaves the
  // choice to the dialog.
  QString selected = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                         ? filters[request.filterIndex - 1]
                         : QString();
  QString start = Q(request.initialFolder);
  // Folder "/site" and name "a.htm" start the dialog at "/site/a.htm"; without a folder the name
  // stands alone.
  if (!request.fileName.empty()) start = start.isEmpty() ? Q(request.fileName) : start + "/" + Q(request.fileName);
  // Qt separates filters with ";;". A cancelled dialog gives an empty string.
  return QFileDialog::getOpenFileName(owner_, Q(request.title), start, filters.join(";;"), &selected).toStdString();
}

std::string QtPrompter::SaveFileName(const FileDialogRequest& request) {
  // A dialog object, since the static getSaveFileName cannot take a default suffix.
  QFileDialog dialog(owner_, Q(request.title), Q(request.initialFolder));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters = QtFileFilters(request.filter);
  // The filters must be set before one of them can be selected below.
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(Q(request.defaultSuffix));
  // The dialog asks before overwriting unless told not to.
  if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}
