// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/recent_files.h"

#include <QMenu>

#include <string>

class DocumentCommands;
class Prompter;

// File > Recent Files: the list's pages as "&1 /path/page.htm" (most recent first), then
// "&Clear List"; a page chosen is opened as File > Open opens one (after the save
// question), and one that no longer exists is taken off the list with a message. Each
// page opened or saved also goes to the desktop's list of recent files.
class RecentFilesMenu : public QMenu {
  Q_OBJECT
 public:
  // Placed in `fileMenu` after `after`.
  RecentFilesMenu(DocumentCommands& documents, Prompter& prompter, QMenu* fileMenu, QAction* after);

  // A page was opened or saved: to the front of both lists.
  void Note(const std::string& path);
  // What choosing an entry does.
  void OpenRecent(const std::string& path);
  const RecentFiles& List() const { return list_; }

 private:
  void Fill();

  DocumentCommands& documents_;
  Prompter& prompter_;
  RecentFiles list_;
};
