// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/small_windows.h"

#include "platform/accessible_text.h"
#include "platform/shell_open.h"
#include "platform/window_helpers.h"
#include "editor/app/settings.h"
#include "editor/app/spin_bar.h"
#include "shared/prompter.h"
#include "shared/registry.h"
#include "shared/translation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QIntValidator>
#include <QTimer>
#include <QVBoxLayout>

// Draws the product picture and builds the splash, the tag tip, the line number dialog and the
// About box. The picture is laid out in fractions of the requested size, so the splash's 160
// pixels and the About box's 64 come from one routine. In the line dialog the spin bar holds the
// number and the field mirrors it: signals run both ways, and Value reads the bar. The About box
// reads its two addresses from settings when it builds the links and again when one is clicked.
QPixmap ProductLogo(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, size, size);
  sky.setColorAt(0, QColor(40, 110, 190));
  sky.setColorAt(1, QColor(20, 60, 120));
  p.setBrush(sky);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92), size * 0.18, size * 0.18);
  // A quill: the lark's feather that writes the page.
  QPainterPath feather;
  feather.moveTo(size * 0.25, size * 0.80);
  feather.cubicTo(size * 0.35, size * 0.45, size * 0.55, size * 0.22, size * 0.80, size * 0.18);
  feather.cubicTo(size * 0.74, size * 0.42, size * 0.55, size * 0.62, size * 0.25, size * 0.80);
  p.setBrush(QColor(250, 250, 245));
  p.drawPath(feather);
  p.setPen(QPen(QColor(250, 200, 60), size * 0.03, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(size * 0.22, size * 0.84), QPointF(size * 0.52, size * 0.52));
  return pixmap;
}

// Deletes itself on close, so it must be created with new and not used after closing. The palette
// is set on the window and inherited by the labels, which is how their text turns white.
Splash::Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(ProductLogo(160));
  picture->setAlignment(Qt::AlignCenter);
  auto* name = new QLabel("Tamberly", this);
  QFont big("Arial", 24, QFont::Bold);
  big.setItalic(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel("Version 1.45", this);
  version->setAlignment(Qt::AlignCenter);
  column->addWidget(picture);
  column->addWidget(name);
  column->addWidget(version);
  resize(360, 280);
  setCursor(Qt::WaitCursor);
  CenterOnScreen(this);
}

// Neither showing nor clicking the tip is meant to take keyboard focus, so typing goes on in the
// editor while it is up.
TipWindow::TipWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 225));
  setPalette(pal);
  setAutoFillBackground(true);
  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);  // tag syntax, never markup to be rendered
  label_->setWordWrap(true);
  label_->setFont(QFont("Arial", 8));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(label_);
  timer_ = new QTimer(this);
  // Single-shot and restarted by each start call, so a run of keys less than 50 ms apart gives one
  // timeout, 50 ms after the last.
  timer_->setSingleShot(true);
  timer_->setInterval(50);
  hide();
}

// Sets the label to the width of its text on one line or to wrapWidth, whichever is less: with a
// limit of 480, a 200 pixel text gets 202, and a 700 pixel text gets 480 and wraps. adjustSize
// comes last, as the height follows from that width.
void TipWindow::SetText(const QString& text, int wrapWidth) {
  label_->setText(text);
  if (wrapWidth > 0) {
    int oneLine = label_->fontMetrics().horizontalAdvance(text) + 2;
    label_->setFixedWidth(std::min(oneLine, wrapWidth));
  }
  adjustSize();
}

QString TipWindow::Text() const { return label_->text(); }

void TipWindow::mousePressEvent(QMouseEvent*) { hide(); }

// A line count of 0 or less is treated as 1, so the bar, the validator and the clamp below share a
// range that is never inverted.
GotoLineDialog::GotoLineDialog(int lineCount, int currentLine, QWidget* owner) : QDialog(owner) {
  setWindowTitle(QCoreApplication::translate("GotoLine", "Goto Line.."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* label = new QLabel(QCoreApplication::translate("GotoLine", "Line Number:"), this);
  txtLine_ = new QLineEdit(this);
  // The line count at the bar's top end, 1 at its bottom end.
  lScroll_ = new SpinBar(1, std::max(1, lineCount), this);
  lScroll_->setFixedSize(16, txtLine_->sizeHint().height());
  label->setBuddy(txtLine_);
  // The field takes digits; what is typed moves the spin bar, which holds the target line.
  txtLine_->setValidator(new QIntValidator(1, std::max(1, lineCount), txtLine_));
  // Only a differing number is written back, so typing "007" keeps its zeros and the caret while
  // the bar goes to 7.
  connect(lScroll_, &SpinBar::ValueChanged, this, [this](int value) {
    if (txtLine_->text().toInt() != value) txtLine_->setText(QString::number(value));
  });
  // textEdited fires for the user's edits but not for setText, so the handler above cannot loop
  // back here. An emptied field fails to convert and leaves the bar at its last number.
  connect(txtLine_, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    int value = text.toInt(&ok);
    if (ok) lScroll_->SetValue(value);
  });
  txtLine_->installEventFilter(this);
  SetAccessibleText(txtLine_, label->text(), QCoreApplication::translate("GotoLine", "The number of the line to go to"));
  SetAccessibleText(lScroll_, label->text(), QCoreApplication::translate("GotoLine", "Up and down by one line"));
  auto* ok = new QPushButton(QCoreApplication::translate("GotoLine", "&OK"), this);
  auto* cancel = new QPushButton(QCoreApplication::translate("GotoLine", "&Cancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0, 1, 2);
  auto* field = new QHBoxLayout;
  field->setSpacing(0);
  field->addWidget(txtLine_);
  field->addWidget(lScroll_);
  grid->addLayout(field, 1, 0, 1, 2);
  grid->addWidget(ok, 2, 0);
  grid->addWidget(cancel, 2, 1);
  SetValue(std::clamp(currentLine, 1, std::max(1, lineCount)));
  txtLine_->setText(QString::number(Value()));
  setFixedSize(sizeHint());
  CenterOverWindow(this, owner);
  QTimer::singleShot(0, txtLine_, [this] { SelectAllText(txtLine_); });
}

// Runs before the field handles the focus event itself, so the selection is queued to come after
// that handling.
bool GotoLineDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtLine_ && event->type() == QEvent::FocusIn) QTimer::singleShot(0, txtLine_, [this] { SelectAllText(txtLine_); });
  return QDialog::eventFilter(watched, event);
}

int GotoLineDialog::Value() const { return lScroll_->Value(); }
void GotoLineDialog::SetValue(int line) { lScroll_->SetValue(line); }

// Read from settings on each call; an empty result selects the default.
std::string HomePageAddress() {
  std::string address = RegReadString(RegRoot::LocalMachine, SettingsKey("about"), "HomePage");
  return address.empty() ? "https://tamberly.example.org/" : address;
}

std::string SupportAddress() {
  std::string address = RegReadString(RegRoot::LocalMachine, SettingsKey("about"), "Support");
  return address.empty() ? "support@tamberly.example.org" : address;
}

AboutBox::AboutBox(Prompter& prompter, QWidget* owner) : QDialog(owner), prompter_(prompter), logo_(ProductLogo(64)) {
  setWindowTitle(QCoreApplication::translate("About", "About..."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* name = new QLabel("Tamberly", this);
  QFont big("Arial", 18, QFont::Bold);
  big.setItalic(true);
  name->setFont(big);
  name->setObjectName("productName");
  auto* version = new QLabel("Version 1.45", this);
  // The href is only a marker: the linkActivated handler ignores it and reads the address itself.
  // Escaping keeps characters such as & or < in the setting from being taken as markup.
  auto* web = new QLabel(QString("<a href=\"web\">%1</a>").arg(QString::fromStdString(HomePageAddress()).toHtmlEscaped()), this);
  auto* mail = new QLabel(QString("<a href=\"mail\">%1</a>").arg(QString::fromStdString(SupportAddress()).toHtmlEscaped()), this);
  web->setObjectName("webLink");
  mail->setObjectName("mailLink");
  connect(web, &QLabel::linkActivated, this, [this] { OpenWebLink(); });
  connect(mail, &QLabel::linkActivated, this, [this] { OpenMailLink(); });
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* grid = new QGridLayout(this);
  // 5 for the picture's offset, 64 for its width and 12 for a gap keep the grid 81 pixels from the
  // left, clear of what paintEvent draws there.
  grid->setContentsMargins(5 + 64 + 12, 10, 12, 10);
  grid->addWidget(name, 0, 0, 1, 2);
  grid->addWidget(version, 1, 0, 1, 2);
  grid->addWidget(new QLabel(QCoreApplication::translate("About", "web:"), this), 2, 0);
  grid->addWidget(web, 2, 1);
  grid->addWidget(new QLabel(QCoreApplication::translate("About", "email:"), this), 3, 0);
  grid->addWidget(mail, 3, 1);
  grid->addWidget(ok, 4, 1, Qt::AlignRight);
  // At least 360 by 170: a hint of 300 by 190 gives 360 by 190.
  setFixedSize(sizeHint().expandedTo(QSize(360, 170)));
  CenterOverWindow(this, owner);
}

void AboutBox::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.drawPixmap(5, 7, logo_);
}

void AboutBox::OpenWebLink() {
  if (!ShowInWebBrowser(HomePageAddress())) ShowError(prompter_, Tr("About", "Couldn't find browser..."));
}

// A failure may be told after the box has closed: the main window is the context then.
void AboutBox::OpenMailLink() {
  // The callback captures the prompter and not the box, so the prompter has to outlive the call
  // while the box need not.
  ShellOpen(parentWidget() ? parentWidget() : this, "mailto:" + SupportAddress(),
            [&prompter = prompter_] { ShowError(prompter, Tr("About", "Couldn't find email client..")); });
}
