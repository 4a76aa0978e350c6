// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/recent_files_menu.h"

#include "editor/app/document_commands.h"
#include "platform/recent_documents.h"
#include "platform/source_caption.h"
#include "shared/prompter.h"
#include "shared/translation.h"

#include <filesystem>

RecentFilesMenu::RecentFilesMenu(DocumentCommands& documents, Prompter& prompter, QMenu* fileMenu, QAction* after)
    : QMenu(QString::fromStdString(Tr("Menus", "Recen&t Files")), fileMenu), documents_(documents), prompter_(prompter) {
  setObjectName("mnuRecentFiles");
  menuAction()->setProperty(kSourceCaption, "Recen&t Files");
  list_.Load();
  const QList<QAction*> entries = fileMenu->actions();
  qsizetype at = entries.indexOf(after);
  QAction* before = at >= 0 && at + 1 < entries.size() ? entries[at + 1] : nullptr;
  fileMenu->insertMenu(before, this);
  // Filled when it opens: the list may have changed since.
  connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::Fill);
  Fill();
}

void RecentFilesMenu::Fill() {
  clear();
  const std::vector<std::string>& paths = list_.Paths();
  for (size_t i = 0; i < paths.size(); ++i) {
    // The access keys 1 to 9, then 0 for the tenth; a "&" in a name is shown as it is.
    QString number = QString::number((i + 1) % 10);
    QString name = QString::fromStdString(paths[i]).replace("&", "&&");
    QAction* entry = addAction("&" + number + " " + name);
    entry->setObjectName(QString("mnuRecent%1").arg(i + 1));
    std::string path = paths[i];
    connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  if (paths.empty()) addAction(QString::fromStdString(Tr("Menus", "(No recent files)")))->setEnabled(false);
  addSeparator();
  QAction* clearList = addAction(QString::fromStdString(Tr("Menus", "&Clear List")));
  clearList->setObjectName("mnuRecentClear");
  clearList->setEnabled(!paths.empty());
  connect(clearList, &QAction::triggered, this, [this] {
    list_.Clear();
    list_.Save();
    Fill();
  });
}

void RecentFilesMenu::Note(const std::string& path) {
  list_.Add(path);
  list_.Save();
  AddToDesktopRecentFiles(path);
}

void RecentFilesMenu::OpenRecent(const std::string& path) {
  // Only a page that is gone leaves the list; one that cannot be read now (a lost
  // permission, a disk not mounted) stays, and the open says why.
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) {
    prompter_.Ask({::Fill(Tr("Document", "%1\r\nThis page no longer exists. It is taken off the list of recent files."), {path}),
                   Tr("Document", "Recent Files"),
                   Buttons::Ok, Icon::Exclamation, 0});
    list_.Remove(path);
    list_.Save();
    Fill();
    return;
  }
  if (documents_.DocumentDirty() && !documents_.QuerySaveChanges()) return;
  documents_.OpenDocument(path);
}
