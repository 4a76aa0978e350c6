// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/busy_pump.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// A window that has not painted for longer than this looks frozen.
constexpr qint64 kPumpInterval = 40;  // milliseconds

int depth = 0;
// When events last ran, shared by nested pumps: a piece of work inside another (a large
// page shown after it was read) lets the window paint on the outer one's time.
QElapsedTimer sincePump;

}  // namespace

class BusyPump::Holder : public QObject {
 public:
  Holder() { qApp->installEventFilter(this); }
  ~Holder() override {
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& window : held_)
      if (window) QTimer::singleShot(0, window, [window] { window->close(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) return true;  // a deferred dialog, a tip: later
    if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) return false;
    event->ignore();
    if (!held_.contains(window)) held_.push_back(window);
    return true;
  }

 private:
  QList<QPointer<QWidget>> held_;
};

BusyPump::BusyPump() {
  if (depth++ > 0) return;
  if (qApp) holder_ = std::make_unique<Holder>();
  sincePump.start();
}

BusyPump::~BusyPump() {
  holder_.reset();
  --depth;
}

void BusyPump::Pump() {
  if (!qApp || sincePump.elapsed() < kPumpInterval) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
  sincePump.restart();
}
