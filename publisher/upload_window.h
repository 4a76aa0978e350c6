// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/upload_run.h"

#include <QWidget>

#include <functional>

class FtpConnection;
class PublisherSession;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress window "Uploading..": it sends the queue as soon as it is shown.
class UploadWindow : public QWidget, public UploadView {
  Q_OBJECT
 public:
  UploadWindow(PublisherSession& session, FtpConnection& ftp, QWidget* mainWindow);

  // Runs the upload unless one runs already; returns when it has ended.
  void Run();
  bool running() const { return running_; }
  UploadOutcome outcome() const { return outcome_; }
  // The user's Cancel: the file under way stops, nothing more is sent.
  void Cancel();

  // UploadView
  void SetStatus(const std::string& text) override;
  void SetLocalLine(const std::string& text) override;
  void SetRemoteLine(const std::string& text) override;
  void SetProgress(int percent) override;
  void SetSending(const std::string& fileName, int index, int count) override;

  // After the run: show the main window again; end the process (a Quick Publish that sent everything).
  std::function<void()> showMainWindow;
  std::function<void()> endProcess;

  QLabel* statusLine() const { return label1_; }
  QLabel* localLine() const { return label2_; }
  QLabel* remoteLine() const { return label3_; }
  QProgressBar* progressBar() const { return progbar_; }
  QPushButton* cancelButton() const { return command1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Repaint();
  void UpdateCaption();

  PublisherSession& session_;
  FtpConnection& ftp_;
  QWidget* mainWindow_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QProgressBar* progbar_;
  QPushButton* command1_;
  bool running_ = false;
  bool started_ = false;
  UploadOutcome outcome_ = UploadOutcome::Cancelled;
  std::string sendingName_;
  int sendingIndex_ = 0, sendingCount_ = 0;
};
