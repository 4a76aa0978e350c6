// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

#include <functional>

// An event filter made of a function: `filter` sees the events of every object the hook
// is installed on and returns true for those it takes. Installed after the window's own
// filter, a hook sees the events first.
class EventHook : public QObject {
 public:
  using Filter = std::function<bool(QObject* watched, QEvent* event)>;
  EventHook(Filter filter, QObject* parent) : QObject(parent), filter_(std::move(filter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

 private:
  Filter filter_;
};
