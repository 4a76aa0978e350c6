// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

#include <string>
#include <vector>

class DocumentCommands;
class ProjectView;
class QMainWindow;
class RichEdit;
struct Settings;
class WindowHost;

// Files dropped on the editor from a file manager: the first becomes the document, after
// the question about unsaved changes; the others open in further editors where several may
// run. Drags from inside the program (the file list's drag tags, text moved within the
// editor) keep their own ways.
class FileDrops : public QObject {
 public:
  FileDrops(QMainWindow& window, WindowHost& host, Settings& settings, RichEdit& view, DocumentCommands& documents,
            ProjectView& projectView);

  void OpenDroppedFiles(const std::vector<std::string>& paths);

 private:
  QMainWindow& window_;
  WindowHost& host_;
  Settings& settings_;
  RichEdit& view_;
  DocumentCommands& documents_;
  ProjectView& projectView_;
};
