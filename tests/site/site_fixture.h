// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/base_folders.h"
#include "editor/site/file_list.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "tests/app/window_fixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

// Every text the first status panel paints, in order (it repaints at once on each change).
class StatusRecorder : public QObject {
 public:
  explicit StatusRecorder(QLabel* panel) : panel_(panel) { panel->installEventFilter(this); }
  std::vector<std::string> texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      std::string text = panel_->text().toStdString();
      if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    return false;
  }

 private:
  QLabel* panel_;
};

// A main window with its project view, on sites made of real folders in the test's home.
class SiteTest : public WindowTest {
 protected:
  ProjectView& view() { return *window->Site().projectView(); }
  ProjectTree& tree() { return *view().tree(); }
  FileList& list() { return *view().list(); }

  // A folder below the test's home, made with its parents; its full path.
  std::string Dir(const std::string& relative) {
    std::string path = home->path() + "/" + relative;
    std::filesystem::create_directories(path);
    return path;
  }
  BaseFolder Site(const std::string& name, const std::string& dir, const std::string& password = "secret") {
    return {.siteName = name, .baseDir = dir, .ftpAddress = "ftp.example.com", .userId = "joe", .password = password,
            .htmlDir = "public_html"};
  }
  // Stores the base folders as a previous run would have left them.
  void StoreBaseFolders(const std::vector<BaseFolder>& folders) {
    BaseFolderList stored;
    for (const auto& f : folders) stored.Append(f);
    WriteBaseFolders(stored);
  }

  QTreeWidgetItem* Node(const std::string& key) { return tree().FindNode(key); }
  static std::vector<std::string> Children(const QTreeWidgetItem* node) {
    std::vector<std::string> texts;
    for (int i = 0; node && i < node->childCount(); ++i) texts.push_back(node->child(i)->text(0).toStdString());
    return texts;
  }
  // Selects a node as a left click does; the selection is handled once the tree is done.
  void Click(QTreeWidgetItem* node, int button = 1) {
    view().SetLastButton(button);
    tree().setCurrentItem(node);
    QApplication::processEvents();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int r = 0; r < list().Count(); ++r) names.push_back(list().Text(r, FileList::kName).toStdString());
    return names;
  }
  int Row(const std::string& name) {
    for (int r = 0; r < list().Count(); ++r)
      if (list().Text(r, FileList::kName).toStdString() == name) return r;
    return -1;
  }
  void SelectRows(const std::vector<std::string>& names) {
    list().SelectOnly(Row(names.front()));
    for (size_t i = 1; i < names.size(); ++i)
      list().listView()->selectionModel()->select(list().model()->index(Row(names[i]), 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QLabel* StatusPanel() { return window->Frame().status()->findChildren<QLabel*>().front(); }
  std::string Status() { return window->Frame().StatusText(1).toStdString(); }

  // Runs `act` on the next modal dialog of type T once it shows, within a few seconds.
  template <class T>
  void OnModal(std::function<void(T*)> act) {
    auto* timer = new QTimer(window.get());
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act] {
      if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
        timer->stop();
        act(dialog);
      } else if (clock->elapsed() < 5000) {
        return;
      }
      timer->stop();
      timer->deleteLater();
      delete clock;
    });
    timer->start();
  }
  // A drag entering `target` and moving over `at`, as the desktop delivers it (the widget
  // that takes the enter receives the moves and the drop); true when the move is accepted.
  bool DragOver(QWidget* target, const QMimeData* data, QPoint at) {
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    return move.isAccepted();
  }
  // The drop after DragOver; true when it was accepted.
  bool Drop(QWidget* target, const QMimeData* data, QPoint at) {
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }

  // Lets the deferred dialogs (30 ms) and queued handlers run.
};
