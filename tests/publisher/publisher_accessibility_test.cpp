// SPDX-License-Identifier: GPL-3.0-or-later
// The real publisher window on an X server of its own, read through the real
// accessibility bus as a screen reader reads it: the window, its lists and its menu by
// plain-text names and descriptions, in English and in German.
#include "tests/support/accessibility_bus.h"
#include "tests/support/temp_home.h"
#include "tests/support/x_server.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Starts the publisher on a private X server and accessibility bus, once per language, and checks
// the names and descriptions that the bus reports. Each pass starts the program on a one-file
// site, reads its nodes by window title, stops it and then examines them. Find returns a pointer
// into the vector it is given, valid as long as that vector is, or null when no node has both the
// role and the name.
const AccessibilityBus::Node* Find(const std::vector<AccessibilityBus::Node>& nodes, const QString& role,
                                   const QString& name) {
  for (const auto& n : nodes)
    if (n.role == role && n.name == name) return &n;
  return nullptr;
}

}  // namespace

TEST(PublisherAccessibility, AScreenReaderReadsTheWindowInTheUsersLanguage) {
  // Tools or a bus that the machine lacks skip the test; an X server that finds no display fails
  // it.
  if (QString missing = MissingXTools({}); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  if (QString missing = AccessibilityBus::MissingTools(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  XServer x;
  ASSERT_FALSE(x.display().isEmpty()) << "no free X display";
  AccessibilityBus bus;
  if (!bus.error().isEmpty()) GTEST_SKIP() << bus.error().toStdString();

  struct Case {
    const char* lang;
    const char* title;
    const char* files;
    const char* queue;
    const char* menu;
    const char* save;
  } cases[] = {
      {"C.UTF-8", "Publisher", "Local files", "Publish queue", "Publish", "Save Profile"},
      {"de_DE.UTF-8", "Veröffentlichen", "Lokale Dateien", "Warteschlange zum Veröffentlichen", "Veröffentlichen",
       "Profil speichern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    TempHome home(false);
    home.Write("site/index.htm", "<p>x</p>");
    // Starts from the test's own environment, then overrides the display and platform so that the
    // window opens on the private server and not on the desktop of whoever runs the tests.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LANG", c.lang);
    env.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    bus.AddTo(env);
    QProcess program;
    program.setProcessEnvironment(env);
    // What the program prints goes straight into the test's output, where it helps to explain a
    // failure.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(TAMBERLY_BIN_DIR "/publish", {"/b", QString::fromStdString(home.File("site"))});
    ASSERT_TRUE(program.waitForStarted());
    QString why;
    std::vector<AccessibilityBus::Node> nodes = bus.Read("publish", c.title, &why);
    // Stopped before the assertion, which leaves the test at once when it fails.
    program.kill();
    program.waitForFinished();
    ASSERT_FALSE(nodes.empty()) << why.toStdString();

    EXPECT_TRUE(Find(nodes, "frame", c.title));
    for (const char* name : {c.files, c.queue}) {
      // Compares pointers, not text; this works because the loop runs over the very pointers held
      // in `c`.
      const AccessibilityBus::Node* pane = Find(nodes, name == c.files ? "list" : "tree", name);
      ASSERT_TRUE(pane) << name;
      EXPECT_FALSE(pane->description.isEmpty()) << name;
    }
    EXPECT_TRUE(Find(nodes, "list item", "index.htm"));
    EXPECT_TRUE(Find(nodes, "menu item", c.menu));
    // The test sends no input, so this entry must be readable while its menu is closed.
    EXPECT_TRUE(Find(nodes, "menu item", c.save));
    // Names and descriptions are words, never markup or access-key marks.
    for (const auto& n : nodes)
      for (const QString& text : {n.name, n.description})
        EXPECT_FALSE(text.contains('<') || text.contains('&')) << n.role.toStdString() << ": " << text.toStdString();
  }
}
