#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads an application's accessible tree from the accessibility bus, as a screen reader
# sees it, and prints one line a node:
#   DEPTH<TAB>ROLE<TAB>NAME<TAB>DESCRIPTION
# and, with --text, one more line for each node that offers its text:
#   TEXT<TAB>ROLE<TAB>NAME<TAB>CARET<TAB>TEXT
# Tabs, line ends and backslashes inside the fields are written as \t, \n and \\.
#   atspi_reader.py APPLICATION [--frame TITLE] [--wait SECONDS] [--text] [--events COUNT]
# With --events it then listens, as a screen reader does, for the application's text
# changes and caret moves: it prints READY once it listens, then a line an event
#   EVENT<TAB>TYPE<TAB>DETAIL1<TAB>DETAIL2<TAB>DATA
# and ends after COUNT events (exit status 3 when they do not come within the wait).
# It waits (20 s unless told) until the application, and a frame of that title when one
# is given, is on the bus; exit status 2 when it never is.
import argparse
import sys
import time

import pyatspi


def field(text):
    return (text or "").replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def has_frame(app, title):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == title:
            return True
    return False


def walk(node, depth, with_text, out):
    role = node.getRoleName()
    out.append("%d\t%s\t%s\t%s" % (depth, field(role), field(node.name), field(node.description)))
    if with_text:
        try:
            text = node.queryText()
        except NotImplementedError:
            text = None
        if text is not None:
            out.append("TEXT\t%s\t%s\t%d\t%s" % (field(role), field(node.name), text.caretOffset,
                                                 field(text.getText(0, -1))))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, with_text, out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("application")
    parser.add_argument("--frame")
    parser.add_argument("--wait", type=float, default=20)
    parser.add_argument("--text", action="store_true")
    parser.add_argument("--events", type=int, default=0)
    args = parser.parse_args()
    until = time.monotonic() + args.wait
    while True:
        app = find_application(args.application)
        if app is not None and (args.frame is None or has_frame(app, args.frame)):
            break
        if time.monotonic() > until:
            print("no application %r with a frame %r on the bus" % (args.application, args.frame), file=sys.stderr)
            return 2
        time.sleep(0.2)
    out = []
    walk(app, 0, args.text, out)
    print("\n".join(out))
    if args.events:
        return listen(args.application, args.events, args.wait)
    return 0


def listen(application, count, wait):
    from gi.repository import GLib

    heard = []

    def on_event(event):
        try:
            if event.source.getApplication().name != application:
                return
        except Exception:
            return
        print("EVENT\t%s\t%d\t%d\t%s" % (field(event.type), event.detail1, event.detail2,
                                            field(event.any_data if isinstance(event.any_data, str) else "")))
        sys.stdout.flush()
        heard.append(event.type)
        if len(heard) >= count:
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:text-changed", "object:text-caret-moved")
    GLib.timeout_add(int(wait * 1000), lambda: pyatspi.Registry.stop() or False)
    print("READY")
    sys.stdout.flush()
    pyatspi.Registry.start()
    return 0 if len(heard) >= count else 3


if __name__ == "__main__":
    sys.exit(main())
