// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's life: first activation, the deferred dialogs, closing and unloading.
#include "editor/app/main_window.h"

#include "editor/app/builder_commands.h"
#include "editor/app/document_commands.h"
#include "editor/app/document_journal.h"
#include "editor/app/edit_commands.h"
#include "editor/app/handovers.h"
#include "editor/app/menu_prompt_watch.h"
#include "editor/app/pane_widgets.h"
#include "editor/app/site_commands.h"
#include "editor/app/tag_help_tips.h"
#include "editor/app/tag_menu.h"
#include "editor/app/view_commands.h"
#include "editor/app/window_frame.h"
#include "editor/colour/editor_colouring.h"
#include "editor/site/project_view.h"
#include "editor/tags/custom_tags.h"
#include "editor/view/rich_edit.h"
#include "platform/publisher_channel.h"
#include "platform/window_placement.h"
#include "shared/app_paths.h"
#include "shared/event_pump.h"
#include "shared/prompter.h"
#include "shared/registry.h"
#include "shared/text_file.h"
#include "shared/translation.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>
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

namespace {

bool WithoutWindowManager(const QWidget& window) {
  return window.windowHandle() && QGuiApplication::platformName() == "xcb" &&
         window.windowHandle()->frameMargins().isNull();
}

// Nobody acts on the maximised state without a window manager: the window then fills the
// available screen area itself. A window manager frames the windows it manages. The size
// goes to the native window alone, so the window stays maximised and keeps its normal
// place for the next start.
void MaximiseWithoutWindowManager(QWidget& window) {
  if (!window.isMaximized() || !WithoutWindowManager(window)) return;
  QRect area = window.screen() ? window.screen()->availableGeometry() : QRect();
  if (area.isValid() && window.geometry() != area) window.windowHandle()->setGeometry(area);
}

}  // namespace

// The first activation runs once the window has been shown and painted, or when it is
// first activated if that comes sooner: without a window manager (or under one that does
// not activate new windows) no activation ever arrives. A window shown minimised is never
// painted before the user restores it: its work runs at once.
bool MainWindow::event(QEvent* e) {
  bool result = QMainWindow::event(e);
  if (frame_ && !frame_->Started()) {
    bool minimised = e->type() == QEvent::Show && isMinimized();
    if (e->type() == QEvent::WindowActivate || minimised) QTimer::singleShot(0, this, [this] { FirstActivation(); });
    else if (e->type() == QEvent::Show && windowHandle()) windowHandle()->installEventFilter(this);
  }
  return result;
}

// The window's first exposure: painted once this event has been handled.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (frame_ && !frame_->Started() && watched == windowHandle() && event->type() == QEvent::Expose &&
      windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    MaximiseWithoutWindowManager(*this);
    QTimer::singleShot(0, this, [this] { FirstActivation(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) views_->StateChanged(isMinimized());
}

void MainWindow::FirstActivation() {
  if (frame_->Started()) return;
  setEnabled(false);
  frame_->SetStarted();
  colouring_->SetPendingLine(-1);
  LoadColorScheme(scheme_);
  // Custom tags and base folders come with their own subsystems.
  if (startup_.text) {
    // Standard input's text, like a page typed in: new, untitled and not saved yet.
    documents_->StartWithText(*startup_.text);
    startup_.text.reset();
  } else if (!commandLine_.empty()) {
    frame_->SetStatus(Fill(Tr("Startup", "Loading %1"), {commandLine_}));
    if (documents_->OpenDocument(commandLine_)) edits_->GoToPlace(startup_.place);
  } else if (settings.AutoLoad && FileExists(settings.LastOpenFile)) {
    frame_->SetStatus(Fill(Tr("Startup", "Loading %1..."), {settings.LastOpenFile}));
    documents_->OpenDocument(settings.LastOpenFile);
  } else if (settings.AutoTagNew) {
    documents_->StartFromTemplate();
  }
  // Unsaved work of an untitled page that an earlier run could not save.
  journal_->OfferUntitledRecovery([this] { documents_->StartEmpty(); });
  frame_->SetStatus(Tr("Startup", "Adding Custom Colors...."));
  tags_->BuildColorsMenu();
  frame_->SetStatus(Tr("Startup", "Loading Custom Tags.."));
  builders_->BuildCustomMenu();
  edits_->BuildContextMenu(this);
  views_->LayoutMainWindow();
  frame_->SetStatus(Tr("Startup", "Adding base directory structure...."));
  site_->projectView()->LoadBaseFolders();
  if (splash_) {
    splash_->hide();
    LetEventsRun();
    splash_->close();
  }
  double elapsed = SecondsSinceMidnight() - startTime_;
  if (elapsed < 0) elapsed += 24 * 3600;  // started just before midnight
  // The first run's question and any other asked meanwhile waited for the user, not for us.
  elapsed = std::max(0.0, elapsed - prompter_.SecondsAsked());
  frame_->SetStatus(Fill(Tr("Startup", "Loaded in %1 seconds"), {FormatLoadSeconds(elapsed)}));
  if (!startup_.note.empty()) frame_->SetStatus(startup_.note);
  frame_->SetBusy(false);
  prompts_->Start(menuBar(), menus_, edits_->ContextMenu());
  setEnabled(true);
  rich_->setFocus();
  // Without a window manager nobody gives the new window the keyboard: shortcuts and the
  // menu keys would do nothing until a click.
  if (WithoutWindowManager(*this) && !isMinimized() && !QApplication::activeModalWidget()) activateWindow();
  handovers_->Schedule();  // those that came while starting up
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (frame_->Gone()) {
    event->accept();
    return;
  }
  frame_->SetBusy(true);
  frame_->SetClosing(true);
  auto cancel = [this, event] {
    frame_->SetBusy(false);
    frame_->SetClosing(false);
    event->ignore();
    handovers_->Schedule();
  };
  QStringList captions = PublisherWindowCaptions();
  if (captions.contains("Publisher") || captions.contains("Uploading..")) {
    Answer answer = prompter_.Ask({Tr("Startup", "You are currently running the publisher. Would you like to close it also?"),
                                   Tr("Startup", "Publisher"), Buttons::YesNoCancel, Icon::Question, 0});
    if (answer == Answer::Cancel) return cancel();
    if (answer == Answer::Yes) ClosePublisherWindows();
  }
  if (!documents_->QuerySaveChanges()) return cancel();
  frame_->SetClosing(false);
  tagHelp_->Hide();
  Unload();
  event->accept();
}

void MainWindow::Unload() {
  if (frame_->Gone()) return;
  frame_->SetGone();
  journal_->Discard();  // a clean close: the question about the changes has been answered
  rich_->setFocus();
  // What the store keeps goes to the disk in one write, instead of one write and flush each
  // for the base folders, the placement, the settings and the colours.
  std::optional<StoreBatch> storeWrites(std::in_place);
  site_->projectView()->SaveBaseFolders();
  edits_->TearDownContextMenu();
  SaveWindowPlacement(this);
  const Panes& panes = views_->panes();
  settings.LastOpenFile = document_.Path();
  settings.tVisible = !panes.toolHold[0]->isHidden();
  settings.t2Visible = !panes.toolHold[1]->isHidden();
  settings.t2pos = panes.toolHold[1]->x();
  settings.pWidth = panes.project->width();
  settings.pHeight = panes.project->height();
  settings.PVertical = Action("mnuVertical")->isChecked();
  settings.ViewStyle = site_->projectView()->ViewStyle();
  SaveSettings(settings, documents_->LastDialogFile());
  SaveCustomTags(CustomTags());
  SaveColorScheme(scheme_);
  storeWrites.reset();
  std::string scratch = DataFile("temp.htm");
  if (FileExists(scratch)) std::remove(scratch.c_str());
  emit Unloaded();
}
