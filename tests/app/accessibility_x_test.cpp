// SPDX-License-Identifier: GPL-3.0-or-later
// The real editor on an X server of its own, read through the real accessibility bus as a
// screen reader reads it: the page's text and caret, the toolbar's buttons and the menus by
// plain-text names, in English and in German; and what typing tells the reader.
#include "tests/app/x_editor_fixture.h"
#include "tests/support/accessibility_bus.h"

namespace {

// Starts the editor on a small HTML page and checks what the accessibility bus reports about it.
// The fixture first prepares a bus and a page, then each test starts the editor with that bus in
// its environment and reads its tree as a flat list of nodes. Find picks the first node with an
// exact role and name, or null, and points into that list, so the list must outlive the result.
// One test compares a snapshot for each language; the other listens for events while a key is
// typed.
const AccessibilityBus::Node* Find(const std::vector<AccessibilityBus::Node>& nodes, const QString& role,
                                   const QString& name) {
  for (const auto& n : nodes)
    if (n.role == role && n.name == name) return &n;
  return nullptr;
}

class EditorAccessibility : public XEditorTest {
 protected:
  void SetUp() override {
    XEditorTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so without this
    // check the set-up would carry on here.
    if (IsSkipped() || HasFatalFailure()) return;
    if (QString missing = AccessibilityBus::MissingTools(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    bus = std::make_unique<AccessibilityBus>();
    if (!bus->error().isEmpty()) GTEST_SKIP() << bus->error().toStdString();
    StoreLastRun("0");
    page = home.Write("a.htm", "<p>Hello</p>\r\nsecond line\r\n");
  }
  void Start(const char* lang) {
    QProcessEnvironment env = EditorEnvironment(true);
    env.insert("LANG", lang);
    bus->AddTo(env);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    StartLarkpad(editor, {QString::fromStdString(page)}, env);
  }
  // Killing asks nothing about unsaved text, which the typing test leaves behind. Waiting for the
  // end lets the same QProcess be started again for the next language.
  void Stop() {
    editor.kill();
    editor.waitForFinished();
  }

  std::unique_ptr<AccessibilityBus> bus;
  std::string page;
};

TEST_F(EditorAccessibility, AScreenReaderReadsThePageTheButtonsAndTheMenusInTheUsersLanguage) {
  // The expected button name and description differ only in the closing full stop.
  struct Case {
    const char* lang;
    const char* page;
    const char* button;
    const char* buttonDescription;
    const char* tagButton;
    const char* menu;
    const char* entry;
  } cases[] = {
      {"C.UTF-8", "Page", "Open an existing file", "Open an existing file.", "Bold", "File", "Save As"},
      {"de_DE.UTF-8", "Seite", "Eine vorhandene Datei öffnen", "Eine vorhandene Datei öffnen.", "Fett", "Datei",
       "Speichern unter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Start(c.lang);
    QString why;
    std::vector<AccessibilityBus::Node> nodes = bus->Read("larkpad", "Tamberly - a.htm", &why, true);
    // Stopped before the first assertion, since a failing ASSERT leaves the test at once; the
    // nodes already read stay usable.
    Stop();
    ASSERT_FALSE(nodes.empty()) << why.toStdString();

    const AccessibilityBus::Node* text = Find(nodes, "text", c.page);
    ASSERT_TRUE(text) << "the page is an editable text";
    ASSERT_TRUE(text->hasText);
    // The file's CR LF line ends reach the reader as single LFs.
    EXPECT_EQ(text->text.toStdString(), "<p>Hello</p>\nsecond line\n");
    EXPECT_EQ(text->caret, 0);
    EXPECT_EQ(text->description.toStdString(), "a.htm") << "described by its file";

    const AccessibilityBus::Node* button = Find(nodes, "push button", c.button);
    ASSERT_TRUE(button) << c.button;
    EXPECT_EQ(button->description.toStdString(), c.buttonDescription);
    EXPECT_TRUE(Find(nodes, "push button", c.tagButton)) << "named without its tag";
    EXPECT_TRUE(Find(nodes, "menu item", c.menu));
    EXPECT_TRUE(Find(nodes, "menu item", c.entry));
    int buttons = 0;
    for (const auto& n : nodes) {
      // Only buttons deeper than level 3 count towards the 22, while the name check below covers
      // those at any depth.
      if (n.role == "push button" && n.depth > 3) ++buttons;
      if (n.role == "push button") EXPECT_FALSE(n.name.isEmpty()) << "every button has a name";
      // Names are words, never access-key marks (an entity entry shows its "&reg;", the
      // ampersand entry its "&"); descriptions never markup.
      EXPECT_FALSE(n.name.contains(QRegularExpression("&(?![a-z]+;)\\S"))) << n.role.toStdString() << ": " << n.name.toStdString();
      EXPECT_FALSE(n.description.contains("</") || n.description.contains("style=")) << n.description.toStdString();
    }
    EXPECT_GE(buttons, 22) << "both toolbars";
  }
}

TEST_F(EditorAccessibility, TypingTellsTheReaderWhatChangedAndWhereTheCaretIs) {
  Start("C.UTF-8");
  QString window = WaitForWindow("Tamberly - a.htm");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(OpenGotoLine(window)) << "the window takes keys";
  Xdo({"key", "Escape"});
  // Until the dialog has gone and the focus is back, a typed key could miss the page.
  ASSERT_TRUE(WaitFor([&] { return Windows("Goto Line..").isEmpty() && Xdo({"getwindowfocus"}) == QStringList{window}; }));

  QProcess reader;
  // Listening begins before the key is typed, so that its events are not missed.
  ASSERT_TRUE(bus->Listen(reader, "larkpad", "Tamberly - a.htm", 2));
  Xdo({"type", "Z"});
  std::vector<QStringList> heard = AccessibilityBus::Heard(reader);
  // Must stay fatal, as the lines below index both events.
  ASSERT_EQ(heard.size(), 2u) << reader.readAllStandardError().toStdString();
  // One character, "Z", inserted at offset 0; the caret then moves from 0 to 1.
  EXPECT_EQ(heard[0], (QStringList{"object:text-changed:insert", "0", "1", "Z"}));
  EXPECT_EQ(heard[1].mid(0, 2), (QStringList{"object:text-caret-moved", "1"}));

  std::vector<AccessibilityBus::Node> nodes = bus->Read("larkpad", "Tamberly - a.htm", nullptr, true);
  const AccessibilityBus::Node* text = Find(nodes, "text", "Page");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text.toStdString(), "Z<p>Hello</p>\nsecond line\n");
  EXPECT_EQ(text->caret, 1);
  Stop();
}

}  // namespace
