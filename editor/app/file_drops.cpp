// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/file_drops.h"

#include "editor/app/command_line.h"
#include "editor/app/document_commands.h"
#include "editor/app/event_hook.h"
#include "editor/app/settings.h"
#include "editor/app/window_host.h"
#include "editor/site/project_view.h"
#include "editor/view/rich_edit.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// What a drag from another program that names local files offers: the regular files among
// them (folders, pipes and devices are no documents). False when it names no local file.
bool ForeignFiles(const QDropEvent* drag, std::vector<std::string>& files) {
  files.clear();
  if (drag->source() || !drag->mimeData() || !drag->mimeData()->hasUrls()) return false;
  bool local = false;
  for (const QUrl& url : drag->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    local = true;
    QString path = url.toLocalFile();
    if (QFileInfo(path).isFile()) files.push_back(QFile::encodeName(path).toStdString());
  }
  return local;
}

// A copy, never a move: a file manager told that its file was moved may delete it.
bool AcceptAsCopy(QDropEvent* drag) {
  Qt::DropAction action = drag->possibleActions() & Qt::CopyAction ? Qt::CopyAction
                          : drag->possibleActions() & Qt::LinkAction ? Qt::LinkAction
                                                                      : Qt::IgnoreAction;
  if (action == Qt::IgnoreAction) return false;
  drag->setDropAction(action);
  drag->accept();
  return true;
}

}  // namespace

FileDrops::FileDrops(QMainWindow& window, WindowHost& host, Settings& settings, RichEdit& view,
                     DocumentCommands& documents, ProjectView& projectView)
    : QObject(&window), window_(window), host_(host), settings_(settings), view_(view), documents_(documents),
      projectView_(projectView) {
  // The drag in progress: not one of ours, refused, or files to open (found when it enters,
  // as a drag may carry many).
  struct Drag {
    enum { NotOurs, Refused, Files } state = NotOurs;
    std::vector<std::string> files;
  };
  auto current = std::make_shared<Drag>();
  auto* hook = new EventHook(
      [this, current](QObject*, QEvent* event) {
        QEvent::Type type = event->type();
        if (type == QEvent::DragLeave) current->state = Drag::NotOurs;
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        auto* drag = static_cast<QDropEvent*>(event);
        if (type != QEvent::DragMove) {
          // Text and the file list's drag tags go on to the editor and the window as before.
          if (projectView_.ListDragActive() || !ForeignFiles(drag, current->files)) current->state = Drag::NotOurs;
          else current->state = !host_.Busy() && !current->files.empty() ? Drag::Files : Drag::Refused;
        }
        if (current->state == Drag::NotOurs) return false;
        if (current->state == Drag::Refused || !AcceptAsCopy(drag)) {
          drag->ignore();
          return true;
        }
        if (type == QEvent::Drop) {
          // Once the drop is over, so that the file manager is not kept waiting by the question.
          QTimer::singleShot(0, this, [this, files = current->files] { OpenDroppedFiles(files); });
          current->state = Drag::NotOurs;
        }
        return true;
      },
      this);
  view_.viewport()->installEventFilter(hook);
}

void FileDrops::OpenDroppedFiles(const std::vector<std::string>& paths) {
  if (host_.Busy() || paths.empty()) return;
  window_.activateWindow();
  window_.raise();
  if (!documents_.QuerySaveChanges() || !documents_.OpenDocument(paths.front())) return;
  view_.setFocus();
  if (paths.size() == 1) return;
  if (settings_.MultipleInstances) OpenInFurtherEditors(paths);
  else host_.SetStatus(OnlyOneDocumentNote(paths.size() - 1));
}
