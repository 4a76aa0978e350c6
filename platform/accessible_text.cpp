// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessible_text.h"

#include <QTextDocumentFragment>
#include <QWidget>

// Reduces what a control shows to plain words and stores them on its widget: the caption becomes
// the accessible name, the hint the accessible description.
QString PlainCaption(const QString& caption) {
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "&&" is a "&" the caption shows; a lone "&" marks the access key.
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') text += '&';
      else continue;
      // Steps over the second "&" of a pair, so "&&&Go" gives "&Go".
      ++i;
      continue;
    }
    text += caption[i];
  }
  text = text.trimmed();
  while (text.endsWith('.') || text.endsWith(':') || text.endsWith(QChar(0x2026))) text.chop(1);
  // Chopping can lay a blank bare, as in "Name :", so the ends are trimmed again.
  return text.trimmed();
}

QString PlainHint(const QString& hint) {
  if (!Qt::mightBeRichText(hint)) return hint;
  return QTextDocumentFragment::fromHtml(hint).toPlainText().simplified();
}

void SetAccessibleText(QWidget* widget, const QString& caption, const QString& hint) {
  widget->setAccessibleName(PlainCaption(caption));
  widget->setAccessibleDescription(PlainHint(hint));
}
