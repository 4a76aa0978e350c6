// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

// In-place renaming of a tree node or a list item. The finished edit is handed on once the
// editor has closed (its questions and messages must not run inside the editor's own
// commit), and only the handler changes the item: a refused rename leaves the old text.
class LabelEditDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  std::function<void(const QPersistentModelIndex& index, const QString& text)> edited;

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
