// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/label_edit.h"

#include <QLineEdit>
#include <QTimer>

// Passes a changed label to the edited handler from a zero timer, once control is back in the
// event loop; the persistent index cancels the call if the item has gone meanwhile.
void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  auto* field = qobject_cast<QLineEdit*>(editor);
  if (!field || !edited) return;
  QPersistentModelIndex target(index);
  QString text = field->text();
  if (text == index.data(Qt::EditRole).toString()) return;
  auto handler = edited;
  QTimer::singleShot(0, this, [handler, target, text] {
    if (target.isValid()) handler(target, text);
  });
}
