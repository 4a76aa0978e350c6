// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// The editor and the publisher speak over the publisher's local socket (see
// single_instance.h) instead of looking for each other's windows:
//   "windows" -> the captions of the publisher's open top-level windows, one a line
//   "close"   -> the publisher asks its windows to close; answers "ok"
// The captions the editor looks for are exactly "Publisher" and "Uploading..".
inline const QString kPublisherChannel = QStringLiteral("publish");

// Captions of the running publisher's windows; empty when no publisher runs.
QStringList PublisherWindowCaptions();
// Asks a running publisher to close its windows; false when none answered.
bool ClosePublisherWindows();
