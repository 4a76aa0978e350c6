// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/prompter.h"

#include <QStringList>

class QWidget;

// The desktop's message boxes, input boxes and file dialogs, parented to `owner`.
class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* owner = nullptr) : owner_(owner) {}
  void setOwner(QWidget* owner) { owner_ = owner; }

  Answer Ask(const Message& message) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::string OpenFileName(const FileDialogRequest& request) override;
  std::string SaveFileName(const FileDialogRequest& request) override;

 private:
  QWidget* owner_;
};

// "HTML Files (*.htm)|*.htm;*.html|All Files|*.*" in the dialogs' own form, one filter a line.
QStringList QtFileFilters(const std::string& filter);
