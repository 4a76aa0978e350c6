// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAction>

#include <string>

// A menu entry made from a table shows its caption in the user's language and keeps the
// English one under this property: the status-bar prompts are looked up by it.
inline constexpr char kSourceCaption[] = "sourceCaption";

// The English caption of an entry from a table, else the text it shows (a custom tag's name).
inline std::string SourceCaption(const QAction& action) {
  QVariant source = action.property(kSourceCaption);
  return source.isValid() ? source.toString().toStdString() : action.text().toStdString();
}
