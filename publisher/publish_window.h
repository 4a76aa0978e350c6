// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/icon_list.h"
#include "publisher/publisher_session.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

// The publisher's main window: the local browser above, the publish queue below.
// Handlers read the widgets, call the session and show the result.
class PublishWindow : public QMainWindow, public PublisherWindowHooks {
  Q_OBJECT
 public:
  // In Quick Publish mode the window neither lists a folder nor sets fonts.
  PublishWindow(PublisherSession& session, bool quickMode, QWidget* parent = nullptr);

  // PublisherWindowHooks
  void ListFolder(const std::string& folder) override;
  void SetCaption(const std::string& caption) override;
  int FileTypeIcon(const std::string& path) override { return icons_.FileTypeIcon(path); }
  void QueueChanged() override;

  // Browser commands.
  void ActivateBrowserRow();  // double click or Enter
  void AddSelectedFiles();
  void AddHtmlFiles();
  void Refresh();
  // Queue commands.
  void RemoveSelected();
  void ClearAll();
  void SetSelectedType(const char* type);
  void SortQueue(int column);
  void ShowProperties();
  // Marks "&Ascii"/"&Binary" as the selected rows' types say (before the pop-up shows).
  void UpdateTypeChecks();
  void UploadFiles();
  // "Queue &Changed Files": queues exactly what "publish --sync" would send.
  void QueueChangedFiles();
  // How many connections send at once (the stored setting, for every later run too).
  void SetConnections(int connections);
  // Shows the window again after an upload, where it was before it hid.
  void ShowAgain();

  // Called when the upload starts (the window hides) and to start it.
  std::function<void()> startUpload;
  // Called when the window has closed and the process is to end.
  std::function<void()> onClosed;

  QListWidget* filelist() const { return filelist_; }
  QTreeWidget* plist() const { return plist_; }
  QSplitter* splitter() const { return splitter_; }
  QMenu* popFiles() const { return popFiles_; }
  QMenu* popPublish() const { return popPublish_; }
  QAction* mnuAscii() const { return mnuAscii_; }
  QAction* mnuBinary() const { return mnuBinary_; }
  QMenu* mnuConnections() const { return mnuConnections_; }
  std::vector<int> SelectedQueueRows() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // The Menu key or Shift+F10 on one of the lists.
  void KeyboardMenu(QAbstractItemView* view, QMenu* menu);
  void AddBrowserRow(int kind, const std::string& key, const std::string& text, int icon);
  // The transfer type of a queue row, shown in the user's language.
  void SetTypeCell(QTreeWidgetItem* item, const std::string& type) const;
  // The title of the window's messages.
  std::string Caption() const;
  void QueueBrowserItem(QListWidgetItem* item, bool plainType);

  PublisherSession& session_;
  IconList icons_;
  QListWidget* filelist_;
  QTreeWidget* plist_;
  QSplitter* splitter_;
  QMenu* popFiles_ = nullptr;
  QMenu* popPublish_ = nullptr;
  QAction* mnuAscii_ = nullptr;
  QAction* mnuBinary_ = nullptr;
  QMenu* mnuConnections_ = nullptr;
  std::optional<QPoint> placeBeforeUpload_;  // where the window was when it hid for an upload
  bool listing_ = false;
  bool ascending_ = false;  // the direction of the last sort; every click reverses it
};
