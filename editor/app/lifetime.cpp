// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's life: first activation, the deferred dialogs, closing and unloading.
#include "editor/app/main_window.h"

#include "editor/app/options_dialog.h"
#include "editor/app/small_windows.h"
#include "editor/document/typing_aids.h"
#include "editor/tags/custom_tags.h"
#include "editor/site/project_view.h"
#include "platform/publisher_channel.h"
#include "editor/view/rich_edit.h"
#include "platform/window_placement.h"
#include "shared/app_paths.h"
#include "shared/event_pump.h"
#include "shared/prompter.h"
#include "shared/registry.h"
#include "shared/text_file.h"
#include "shared/translation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTime>
#include <QTreeWidget>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <optional>

// Seconds with the "##.##" pattern: no leading zero, at most two decimals, the point always.
std::string FormatLoadSeconds(double seconds) {
  long hundredths = std::lround(seconds * 100.0);
  long whole = hundredths / 100, fraction = hundredths % 100;
  std::string text = whole == 0 ? std::string() : std::to_string(whole);
  text += ".";
  if (fraction != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02ld", fraction);
    std::string f = digits;
    if (f.back() == '0') f.pop_back();
    text += f;
  }
  return text;
}

double SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

// The first activation runs once the window has been shown and painted, or when it is
// first activated if that comes sooner: without a window manager (or under one that does
// not activate new windows) no activation ever arrives. A window shown minimised is never
// painted before the user restores it: its work runs at once.
bool MainWindow::event(QEvent* e) {
  bool result = QMainWindow::event(e);
  if (!firstActivationDone_) {
    bool minimised = e->type() == QEvent::Show && isMinimized();
    if (e->type() == QEvent::WindowActivate || minimised) QTimer::singleShot(0, this, [this] { FirstActivation(); });
    else if (e->type() == QEvent::Show && windowHandle()) windowHandle()->installEventFilter(this);
  }
  return result;
}

// Nobody acts on the maximised state without a window manager: the window then fills the
// available screen area itself. A window manager frames the windows it manages. The size
// goes to the native window alone, so the window stays maximised and keeps its normal
// place for the next start.
void MainWindow::MaximiseWithoutWindowManager() {
  if (!isMaximized() || !WithoutWindowManager()) return;
  QRect area = screen() ? screen()->availableGeometry() : QRect();
  if (area.isValid() && geometry() != area) windowHandle()->setGeometry(area);
}

bool MainWindow::WithoutWindowManager() const {
  return windowHandle() && QGuiApplication::platformName() == "xcb" && windowHandle()->frameMargins().isNull();
}

// The window's first exposure: painted once this event has been handled.
void MainWindow::FirstExposure(QObject* watched, QEvent* event) {
  if (watched != windowHandle() || event->type() != QEvent::Expose || !windowHandle()->isExposed()) return;
  windowHandle()->removeEventFilter(this);
  MaximiseWithoutWindowManager();
  QTimer::singleShot(0, this, [this] { FirstActivation(); });
}

void MainWindow::FirstActivation() {
  if (firstActivationDone_) return;
  setEnabled(false);
  firstActivationDone_ = true;
  colouring_->SetPendingLine(-1);
  LoadColorScheme(scheme_);
  // Custom tags and base folders come with their own subsystems.
  if (startupText_) {
    // Standard input's text, like a page typed in: new, untitled and not saved yet.
    StartEmptyDocument();
    InstallDocument(*startupText_, Document::Ends::New);
    startupText_.reset();
    SetDocumentDirty(true);
    SetSaveEnabled(true);
    UpdateCaption();
  } else if (!commandLine_.empty()) {
    SetStatus(QString::fromStdString(Fill(Tr("Startup", "Loading %1"), {commandLine_})));
    if (OpenDocument(commandLine_)) GoToPlace(startupPlace_);
  } else if (settings.AutoLoad && FileExists(settings.LastOpenFile)) {
    SetStatus(QString::fromStdString(Fill(Tr("Startup", "Loading %1..."), {settings.LastOpenFile})));
    OpenDocument(settings.LastOpenFile);
  } else if (settings.AutoTagNew) {
    std::string templatePath = DataFile("autotag.dat");
    if (FileExists(templatePath)) {
      OpenDocument(templatePath);
      SetDocumentDirty(false);
      SetSaveEnabled(false);
    } else {
      SetStatus(QString::fromStdString(Tr("Startup", "AutoTag file was not found..")));
    }
  }
  // Unsaved work of an untitled page that an earlier run could not save.
  OfferUntitledRecovery();
  SetStatus(QString::fromStdString(Tr("Startup", "Adding Custom Colors....")));
  BuildColorsMenu();
  SetStatus(QString::fromStdString(Tr("Startup", "Loading Custom Tags..")));
  BuildCustomMenu();
  BuildEditorContextMenu();
  LayoutMainWindow();
  SetStatus(QString::fromStdString(Tr("Startup", "Adding base directory structure....")));
  projectView_->LoadBaseFolders();
  if (splash_) {
    splash_->hide();
    LetEventsRun();
    splash_->close();
  }
  double elapsed = SecondsSinceMidnight() - startTime_;
  if (elapsed < 0) elapsed += 24 * 3600;  // started just before midnight
  SetStatus(QString::fromStdString(Fill(Tr("Startup", "Loaded in %1 seconds"), {FormatLoadSeconds(elapsed)})));
  if (!startupNote_.empty()) SetStatus(QString::fromStdString(startupNote_));
  Busy = false;
  StartMenuPrompts();
  setEnabled(true);
  rich_->setFocus();
  // Without a window manager nobody gives the new window the keyboard: shortcuts and the
  // menu keys would do nothing until a click.
  if (WithoutWindowManager() && !isMinimized() && !QApplication::activeModalWidget()) activateWindow();
  ScheduleHandovers();  // those that came while starting up
}

void MainWindow::ShowDeferredDialog(DeferredDialog dialog) {
  deferred_ = dialog;
  deferTimer_->start();
}

void MainWindow::RunDeferredDialog() {
  deferTimer_->stop();
  DeferredDialog which = deferred_;
  deferred_ = DeferredDialog::None;
  tips_->hide();
  LetEventsRun();
  // A window that has closed, before the timer ran out or in the events just let run (the
  // session ending), opens no dialog: it would outlive the window and keep the editor up.
  if (unloaded_) return;
  switch (which) {
    case DeferredDialog::GotoLine: {
      GotoLineDialog dialog(document_.LineCount(), rich_->CaretLine() + 1, this);
      if (dialog.exec() == QDialog::Accepted) GotoLineNumber(dialog.Value());
      break;
    }
    case DeferredDialog::About: {
      AboutBox about(prompter_, this);
      about.exec();
      break;
    }
    case DeferredDialog::Find:
    case DeferredDialog::Replace: {
      SearchDialog dialog(*this, which == DeferredDialog::Replace, this);
      dialog.exec();
      // F3 works at once, without the Edit menu having been opened since.
      Action("mnuFindNext")->setEnabled(search_.CanFindAgain());
      break;
    }
    case DeferredDialog::Options: {
      OptionsDialog options(*this);
      options.exec();
      break;
    }
    case DeferredDialog::PageBuilder:
    case DeferredDialog::ImageBuilder:
    case DeferredDialog::FontBuilder:
    case DeferredDialog::CustomTagEditor:
      RunBuilderDialog(which);
      break;
    case DeferredDialog::AddBaseFolder:
    case DeferredDialog::BaseFolderProperties:
      RunSiteDialog(which);
      break;
    case DeferredDialog::None:
      break;
  }
  LetEventsRun();
  // The keyboard goes back to the page, not to whichever pane Qt picks.
  if (!unloaded_) rich_->setFocus();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (unloaded_) {
    event->accept();
    return;
  }
  Busy = true;
  closing_ = true;
  QStringList captions = PublisherWindowCaptions();
  if (captions.contains("Publisher") || captions.contains("Uploading..")) {
    Answer answer = prompter_.Ask({Tr("Startup", "You are currently running the publisher. Would you like to close it also?"),
                                   Tr("Startup", "Publisher"), Buttons::YesNoCancel, Icon::Question, 0});
    if (answer == Answer::Cancel) {
      Busy = closing_ = false;
      event->ignore();
      ScheduleHandovers();
      return;
    }
    if (answer == Answer::Yes) ClosePublisherWindows();
  }
  if (!QuerySaveChanges()) {
    Busy = closing_ = false;
    event->ignore();
    ScheduleHandovers();
    return;
  }
  closing_ = false;
  tips_->hide();
  Unload();
  event->accept();
}

void MainWindow::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  DiscardJournal();  // a clean close: the question about the changes has been answered
  rich_->setFocus();
  // What the store keeps goes to the disk in one write, instead of one write and flush each
  // for the base folders, the placement, the settings and the colours.
  std::optional<StoreBatch> storeWrites(std::in_place);
  projectView_->SaveBaseFolders();
  if (contextMenu_) {
    contextMenu_->clear();  // its submenus belong to the main menu and stay
    LetEventsRun();
    delete contextMenu_;
    contextMenu_ = nullptr;
  }
  SaveWindowPlacement(this);
  settings.LastOpenFile = document_.Path();
  settings.tVisible = !ToolHold(0)->isHidden();
  settings.t2Visible = !ToolHold(1)->isHidden();
  settings.t2pos = ToolHold(1)->x();
  settings.pWidth = project()->width();
  settings.pHeight = project()->height();
  settings.PVertical = Action("mnuVertical")->isChecked();
  settings.ViewStyle = projectView_->ViewStyle();
  SaveSettings(settings, lastDialogFile);
  SaveCustomTags(CustomTags());
  SaveColorScheme(scheme_);
  storeWrites.reset();
  std::string scratch = DataFile("temp.htm");
  if (FileExists(scratch)) std::remove(scratch.c_str());
  emit Unloaded();
}

void MainWindow::RecolorPendingLine() { colouring_->RecolorLine(); }
void MainWindow::PlainCaretLine(bool holdView) { colouring_->PlainCaretLine(holdView); }
bool MainWindow::CaretInComment() const { return ::CaretInComment(document_, rich_->SelStart()); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!firstActivationDone_) FirstExposure(watched, event);
  if (!rich_ || (watched != rich_ && watched != rich_->viewport())) return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      if (Busy) return true;
      auto* key = static_cast<QKeyEvent*>(event);
      if (EditorKeyDown(key) || EditorCharacter(key)) return true;
      break;
    }
    case QEvent::KeyRelease:
      if (Busy) return true;
      EditorKeyUp(static_cast<QKeyEvent*>(event));
      break;
    case QEvent::FocusOut:
      if (!Busy && watched == rich_) EditorFocusLost();
      break;
    case QEvent::MouseButtonPress:
      if (Busy) return true;
      break;
    case QEvent::MouseButtonRelease:
      if (Busy) return true;
      // After the control has taken the release, so that the selection is complete.
      QTimer::singleShot(0, this, [this] { SelectionTagHelp(); });
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      if (!Busy && SiteDragEvent(event)) return true;
      break;
    case QEvent::ContextMenu:
      if (Busy || !contextMenu_) return true;
      UpdateEditMenu();
      contextMenu_->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      SelectionTagHelp();
      return true;
    default:
      break;
  }
  if (event->type() == QEvent::MouseButtonPress) caretTimer_->start();
  return QMainWindow::eventFilter(watched, event);
}
