// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/window_frame.h"

#include "editor/app/file_format_panel.h"

#include "shared/translation.h"

#include "editor/app/pane_widgets.h"
#include "editor/app/settings.h"
#include "shared/event_pump.h"

#include <QLabel>

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// The file toolbar's buttons the frame switches.
constexpr int kSaveButton = 2;
constexpr int kClipboardButtons[] = {4, 5, 7};  // Cut, Copy, Delete

}  // namespace

// Qt's parent links own the widgets made here, and the timer belongs to the window. Its handler
// captures this frame, so the frame must live as long as the timer can fire.
WindowFrame::WindowFrame(QMainWindow& window, QWidget* form, Prompter& prompter, Settings& settings,
                         ColorScheme& scheme)
    : window_(window), prompter_(prompter), settings_(settings), scheme_(scheme) {
  status_ = new QStatusBar(form);
  status_->setSizeGripEnabled(false);
  const char* texts[3] = {"Tamberly", " Line: 01 ", "NONE"};
  const char* tips[3] = {"", TR_MARK("StatusBar", "Line Number"), TR_MARK("StatusBar", "Format Monitor")};
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(i == 1 ? QString::fromStdString(Fill(Tr("StatusBar", " Line: 0%1 "), {"1"})) : texts[i], status_);
    panels_[i]->setTextFormat(Qt::PlainText);  // prompts and file names, tags shown as typed
    // Panel 1 has no tip of its own, so the empty text is not sent through the translation.
    panels_[i]->setToolTip(*tips[i] ? QString::fromStdString(Tr("StatusBar", tips[i])) : QString());
    panels_[i]->setFrameShape(QFrame::StyledPanel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    // Only the message panel stretches; the others keep to the right at their own width.
    if (i == 0) status_->addWidget(panels_[i], 1);
    else status_->addPermanentWidget(panels_[i]);
  }
  // Reserves room for a five-digit line number, so the panels do not shift as the caret moves.
  panels_[1]->setMinimumWidth(panels_[1]->fontMetrics().horizontalAdvance(" Line: 00000 "));
  panels_[2]->setMinimumWidth(panels_[2]->fontMetrics().horizontalAdvance(" BIUC "));
  fileFormat_ = new FileFormatPanel(status_);
  status_->addPermanentWidget(fileFormat_);
  // A child of the form, not of the status bar, so no layout places it and ShowProgressBar has to
  // move it by hand.
  progBar_ = new QProgressBar(form);
  progBar_->setObjectName("progBar");
  progBar_->setRange(0, 100);
  progBar_->setTextVisible(false);
  progBar_->hide();

  deferTimer_ = new QTimer(&window);
  deferTimer_->setSingleShot(true);
  deferTimer_->setInterval(30);
  QObject::connect(deferTimer_, &QTimer::timeout, &window, [this] { RunDeferred(); });
}

WindowFrame::~WindowFrame() = default;

void WindowFrame::SetDeferredFrame(std::function<void()> before, std::function<void()> after) {
  beforeDeferred_ = std::move(before);
  afterDeferred_ = std::move(after);
}

QWidget* WindowFrame::Owner() { return &window_; }

void WindowFrame::SetCaption(const std::string& caption) { window_.setWindowTitle(QString::fromStdString(caption)); }

// Panels count from 1 to 3; unlike SetStatus, this does not clamp the number.
QString WindowFrame::StatusText(int panel) const { return panels_[panel - 1]->text(); }

void WindowFrame::SetStatus(const std::string& text, int panel) {
  // A number out of range goes to the nearest panel: 0 writes to panel 1, 7 to panel 3.
  QLabel* label = panels_[std::clamp(panel, 1, 3) - 1];
  label->setText(QString::fromStdString(text));
  // Paints at once, so a message shows even if long work follows before the event loop runs again.
  if (panel == 1) label->repaint();
}

void WindowFrame::ShowHint(const QString& hint) {
  if (panels_[0]->text() != hint) panels_[0]->setText(hint);
}

QToolButton* WindowFrame::FileButton(int index) const { return fileToolbar_ ? fileToolbar_->button(index) : nullptr; }

bool WindowFrame::SaveEnabled() const { return fileToolbar_ && fileToolbar_->button(kSaveButton)->isEnabled(); }

void WindowFrame::SetSaveEnabled(bool on) {
  if (fileToolbar_) fileToolbar_->button(kSaveButton)->setEnabled(on);
}

void WindowFrame::SetClipboardButtons(bool on) {
  // The three buttons are switched together, so the middle one stands for all of them and an
  // unchanged state costs nothing.
  if (!fileToolbar_ || fileToolbar_->button(kClipboardButtons[1])->isEnabled() == on) return;
  for (int i : kClipboardButtons) fileToolbar_->button(i)->setEnabled(on);
}

void WindowFrame::Defer(std::function<void()> dialog) {
  deferred_ = std::move(dialog);
  // Starting a running timer begins its 30 ms again, so the wait counts from the latest request.
  deferTimer_->start();
}

// Takes the request out of deferred_ before running anything, so a Defer made by the dialog or by
// the events let run is kept for the next tick. The timer is stopped first because this can also
// be called directly. The before and after steps run even if no dialog was waiting.
void WindowFrame::RunDeferred() {
  deferTimer_->stop();
  std::function<void()> dialog = std::move(deferred_);
  deferred_ = nullptr;
  if (beforeDeferred_) beforeDeferred_();
  LetEventsRun();
  // A window that has closed, before the timer ran out or in the events just let run (the
  // session ending), opens no dialog: it would outlive the window and keep the editor up.
  if (gone_) return;
  if (dialog) dialog();
  LetEventsRun();
  // The window may have gone while the dialog was open, so gone_ is tested a second time.
  if (!gone_ && afterDeferred_) afterDeferred_();
}

ColorCodeOptions WindowFrame::ColourSettings() const {
  return {settings_.fontname, settings_.fontsize, settings_.ColorText};
}

void WindowFrame::SetColourSettings(const ColorCodeOptions& options) {
  settings_.fontname = options.fontName;
  settings_.fontsize = options.fontSize;
  settings_.ColorText = options.colorText;
}

// Progress arrives once per thousand characters; only a change is painted.
void WindowFrame::ShowStatus(const std::string& text) {
  QString shown = QString::fromStdString(text);
  if (panels_[0]->text() == shown) return;
  panels_[0]->setText(shown);
  panels_[0]->repaint();
}

// Sets value, place and visibility only; the size is the one ViewCommands::LayoutMainWindow gave.
// The bar is painted at once, since the caller may be busy and not return to the event loop
// between steps.
void WindowFrame::ShowProgressBar(int value, bool visible) {
  if (progBar_->value() == value && progBar_->isVisible() == visible) return;
  progBar_->setValue(value);
  progBar_->move(panels_[0]->width() + 3, status_->y() + 2);
  progBar_->setVisible(visible);
  if (visible) {
    progBar_->raise();
    progBar_->repaint();
  }
}
