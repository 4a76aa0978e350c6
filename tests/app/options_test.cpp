// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/window_fixture.h"

#include "editor/app/options_dialog.h"
#include "editor/app/spin_bar.h"
#include "editor/colour/color_scheme.h"
#include "tests/support/x_server.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using OptionsTest = WindowTest;

TEST_F(OptionsTest, OkWithoutChangesKeepsEverySetting) {
  Start();
  // A copy, since accept writes into window->settings; a reference would compare the new values
  // with themselves.
  Settings before = window->settings;
  OptionsDialog dialog(*window);
  EXPECT_FALSE(dialog.applyButton()->isEnabled());
  dialog.accept();
  const Settings& after = window->settings;
  EXPECT_EQ(after.safety, "mcd");
  EXPECT_EQ(after.Associations, before.Associations);
  EXPECT_EQ(after.fontname, before.fontname);
  EXPECT_EQ(after.fontsize, before.fontsize);
  EXPECT_EQ(after.AutoTagNew, before.AutoTagNew);
  EXPECT_EQ(after.tVisible, before.tVisible);
  EXPECT_EQ(after.ColorText, before.ColorText);
}

// Each box stands for one letter of the safety string, and the letters keep their order however
// the boxes are clicked: clearing d turns "mcd" into "mc", and ticking it again gives "mcd".
TEST_F(OptionsTest, SafetyLettersFollowTheBoxes) {
  Start();
  {
    // The inner block ends this dialog before the setting is changed behind its back below.
    OptionsDialog dialog(*window);
    dialog.ClickItem(dialog.Item("safe:d"));
    EXPECT_TRUE(dialog.applyButton()->isEnabled()) << "any change enables Apply";
    dialog.Apply();
    EXPECT_EQ(window->settings.safety, "mc");
    dialog.ClickItem(dialog.Item("safe:d"));
    dialog.Apply();
    EXPECT_EQ(window->settings.safety, "mcd");
  }
  // Set directly, past any dialog, to test the other direction: a new dialog has to tick its boxes
  // from the string.
  window->settings.safety = "d";
  OptionsDialog again(*window);
  EXPECT_FALSE(again.Checked("safe:m"));
  EXPECT_TRUE(again.Checked("safe:d"));
}

TEST_F(OptionsTest, BarsAndWordWrapChangeAtOnce) {
  Start();
  OptionsDialog dialog(*window);
  // A click flips the box, so the expected results depend on the defaults: the tag toolbar starts
  // shown and ends hidden, while word wrap and Unix saving start off and end on. Apply must carry
  // the changes into the open window without a restart.
  dialog.ClickItem(dialog.Item("t2Visible"));
  dialog.ClickItem(dialog.Item("WordWrap"));
  dialog.ClickItem(dialog.Item("SaveUnix"));
  dialog.Apply();
  EXPECT_TRUE(window->Views().panes().toolHold[1]->isHidden());
  EXPECT_FALSE(window->Action("mnuTagToolbar")->isChecked());
  EXPECT_FALSE(window->settings.t2Visible);
  EXPECT_TRUE(window->settings.WordWrap);
  EXPECT_TRUE(window->rich()->WordWrap());
  EXPECT_TRUE(window->settings.SaveUnix);
}

TEST_F(OptionsTest, ExtensionsAndTheTemplateItem) {
  Start();
  OptionsDialog dialog(*window);
  // Extensions are brought to lower case with a leading dot before they are compared, so "TXT" and
  // ".txt" are one entry. The count is taken after the first call, so the second one must add
  // nothing. "PHP" is new and goes to the end as ".php".
  dialog.AddExtension("TXT");
  int count = dialog.extensions()->count();
  dialog.AddExtension(".txt");
  EXPECT_EQ(dialog.extensions()->count(), count) << ".txt is listed already";
  dialog.AddExtension("PHP");
  dialog.Apply();
  EXPECT_EQ(window->settings.Associations, ".txt .vbs .js .css .php");

  QTreeWidgetItem* templ = dialog.Item("AutoTagNew");
  templ->setExpanded(false);
  EXPECT_TRUE(templ->isExpanded()) << "collapsing \"Use template for new files\" has no effect";
  const std::pair<const char*, const char*> descriptions[] = {
      {"safe:d", "You will be prompted before a file is deleted to the Recycle Bin."},
      // Saves keep each file's own line ends; the option decides for new files only.
      {"SaveUnix",
       "New files will be saved in Unix Format, with LF line ends. A file you open is saved with the line ends it "
       "already has."},
  };
  for (const auto& [key, text] : descriptions) {
    dialog.ShowDescriptionOf(key);
    EXPECT_EQ(dialog.Description(), text) << key;
  }
}

TEST_F(OptionsTest, ColourPage) {
  std::string page = home->Write("p.htm", "<b>x</b>");
  Start(page);
  OptionsDialog dialog(*window);
  // The font list is filled after the dialog is built, so its count and chosen font can be checked
  // only once loading is done; the wait runs the event loop meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.FontListLoaded(); }, 20000)) << "the font list fills itself";
  EXPECT_GT(dialog.fontList()->count(), 0);
  EXPECT_EQ(dialog.fontList()->currentText(), "Courier New") << "the stored font stays chosen";
  EXPECT_TRUE(dialog.classList()->isEnabled());

  dialog.SelectClass(1);  // "Tag Names"
  // Fatal, because the next line reads through the optional, which is empty when no class is
  // selected.
  ASSERT_TRUE(dialog.working().WorkingClass().has_value());
  EXPECT_EQ(dialog.working().WorkingClass()->style, kStyleBold);
  dialog.SetClassItalic(true);
  // Setting a box from code emits no clicked signal in Qt, so the same state is also handed to the
  // dialog directly.
  dialog.colorCodes()->setChecked(false);
  dialog.SetColorCodes(false);
  EXPECT_FALSE(dialog.classList()->isEnabled()) << "the class controls go with the colour codes";
  EXPECT_EQ(dialog.preview()->palette().color(QPalette::WindowText), QColor(Qt::black));
  dialog.SetFontSize(14);
  dialog.Apply();
  EXPECT_FALSE(window->settings.ColorText);
  EXPECT_FALSE(window->Colouring().ColorActive());
  EXPECT_EQ(window->settings.fontsize, 14);
  // Position 0 is the "<" of a tag, which would carry a tag colour if colouring were on. Colour 0
  // shows that the styles were taken off the open document, and the next check that its text was
  // not touched.
  EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, 0u) << "the document is shown plain now";
  EXPECT_EQ(window->rich()->document().Text(), "<b>x</b>");
}

namespace {

// The dialog as the View menu opens it, holding the keyboard: focus moves, and the fields
// see it, only in the active window.
void ShowActive(OptionsDialog& dialog) {
  // The owner is made active first and the dialog after it, each confirmed before going on,
  // because window activation arrives through the event loop. The modality is set before show,
  // since Qt does not apply a change to a visible window. A failed ASSERT here leaves this
  // function, not the test that called it.
  QWidget* owner = dialog.parentWidget();
  owner->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == owner; }));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
}

}  // namespace

// The size is typed in or stepped with Up and Down; what is typed reaches the spin bar only
// as a size in the range, and a field left with anything else shows the size again.
TEST_F(OptionsTest, FontSizeIsTypedOrSteppedFromTheKeyboard) {
  Start();
  // Changed before the dialog is built, which takes its starting size from the settings.
  window->settings.fontsize = 10;
  OptionsDialog dialog(*window);
  ShowActive(dialog);
  dialog.tabs()->setCurrentIndex(1);
  QLineEdit* field = dialog.fontSizeField();
  EXPECT_FALSE(field->isReadOnly());
  // The cases run on from one another, so their order matters: a rejected entry falls back to the
  // size the case before left. Sizes go from 8 to 24. In "25" the 5 is refused because 25 is too
  // large, and the 2 that stays is too small, so 24 returns. "1" is kept while typing, since it
  // may become 10 to 19. "x1y2" loses its letters and gives 12, and "09" loses its 0 and gives 9.
  struct Case {
    const char* typed;
    const char* shownWhileTyping;  // what can never become a size is refused as it is typed
    int size;                      // the spin bar's after leaving the field
  } cases[] = {
      {"14", "14", 14}, {"8", "8", 8},      {"24", "24", 24}, {"3", "", 24}, {"25", "2", 24},
      {"1", "1", 24},   {"x1y2", "12", 12}, {"09", "9", 9},   {"", "", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->setFocus();
    // Select and delete empties the field first, so the typed keys start from nothing and do not
    // join the old size.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, c.typed);
    EXPECT_EQ(field->text().toStdString(), c.shownWhileTyping);
    // Moving the focus away is what makes the field settle: an unfinished entry is replaced by the
    // spin bar's size.
    dialog.fontList()->setFocus();  // Tab on
    EXPECT_EQ(dialog.fontSizeBar()->Value(), c.size);
    EXPECT_EQ(field->text().toStdString(), std::to_string(c.size)) << "the field shows the size once left";
  }
  EXPECT_TRUE(dialog.applyButton()->isEnabled());
  // The last case left 9, so one step up gives 10. Ten steps down would reach 0 but stop at the
  // lower end, 8.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(dialog.fontSizeBar()->Value(), 10);
  EXPECT_EQ(field->text().toStdString(), "10");
  for (int i = 0; i < 10; ++i) QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(field->text().toStdString(), "8") << "the range holds";
  dialog.Apply();
  EXPECT_EQ(window->settings.fontsize, 8);
}

// The description under the tree follows the keyboard as it follows the mouse: each step
// of the arrows, and the option Tab lands on. The hint stays until the user moves.
TEST_F(OptionsTest, DescriptionFollowsTheKeyboard) {
  Start();
  OptionsDialog dialog(*window);
  ShowActive(dialog);
  auto* tree = dialog.Item("program")->treeWidget();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }));
  const QString hint = "Let the mouse hang over an item to get a description of what that option does.";
  // Having the focus is not enough to replace the hint; a key has to move the current row first.
  EXPECT_EQ(dialog.Description(), hint) << dialog.Description().toStdString();
  auto current = [&] { return tree->currentItem()->text(0).toStdString(); };
  // Looks up the expected text by the caption of the current row, so the test follows the tree
  // without repeating its order. A caption with no option row gives an empty string.
  auto described = [&] {
    for (const OptionRow& row : OptionRows())
      if (row.caption == current()) return QString::fromStdString(OptionDescription(row.key));
    return QString();
  };
  for (int step = 0; step < 3; ++step) {
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(dialog.Description().toStdString(), described().toStdString()) << current();
  }
  // Names the row outright: the loop above compares two texts for the same current row, so it
  // would also pass if the arrows moved to the wrong one.
  EXPECT_EQ(current(), "Show startup screen");
  QTest::keyClick(tree, Qt::Key_End);
  EXPECT_EQ(dialog.Description().toStdString(), "You will be prompted before a file is deleted to the Recycle Bin.");

  QTest::keyClick(tree, Qt::Key_Up);
  // Nothing has changed in the dialog, so Apply is disabled, and a disabled button cannot take the
  // focus.
  dialog.applyButton()->setEnabled(true);  // something to Tab to
  dialog.applyButton()->setFocus();
  ASSERT_EQ(dialog.Description().toStdString(), "You will be prompted before a file is moved.");
  // Puts another description in place, so the last check can pass only if coming back into the
  // tree shows the current row's text again.
  dialog.ShowDescriptionOf("program");
  QTest::keyClick(dialog.applyButton(), Qt::Key_Tab);  // round to the tab bar, then the tree
  // The condition presses Tab itself each time it is polled and the tree lacks the focus, so the
  // test does not depend on how many stops lie between.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (!tree->hasFocus()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return tree->hasFocus();
  }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Description() == "You will be prompted before a file is moved."; }))
      << "Tab into the tree shows the option it lands on";
}

// The keyboard on a real X server, as xdotool types: the arrows through the options show
// their descriptions, Ctrl+Tab and Tab reach the size, which takes a typed size and Up, and
// Enter keeps it. Run by the test after it, in a child on the xcb platform.
TEST_F(OptionsTest, KeyboardOnAnXServer) {
  QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (QGuiApplication::platformName() != "xcb" || xdotool.isEmpty()) GTEST_SKIP() << "runs on an X server only";
  // The keys travel from another process through the X server, so they may arrive after xdotool
  // has ended. For that reason the effect of each call is waited for and not checked at once.
  auto xdo = [&](const QStringList& arguments) {
    QProcess tool;
    tool.start(xdotool, arguments);
    tool.waitForFinished(20000);
  };
  Start();
  window->settings.fontsize = 10;
  OptionsDialog dialog(*window);
  ShowActive(dialog);
  auto* tree = dialog.Item("program")->treeWidget();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }));
  xdo({"key", "Down", "Down"});
  const QString clearOnMin = QString::fromStdString(OptionDescription("ClearOnMin"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Description() == clearOnMin; }))
      << dialog.Description().toStdString();

  xdo({"key", "ctrl+Tab"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.tabs()->currentIndex() == 1; }));
  QLineEdit* field = dialog.fontSizeField();
  // Tabs one stop at a time, with up to half a second for the focus to arrive, and gives up after
  // 12 so that an unreachable field fails the test instead of looping.
  for (int tab = 0; tab < 12 && !field->hasFocus(); ++tab) {
    xdo({"key", "Tab"});
    (void)QTest::qWaitFor([&] { return field->hasFocus(); }, 500);
  }
  ASSERT_TRUE(field->hasFocus()) << "Tab reaches the size";
  // Selects the old 10 so that the typed digits replace it. The bar must show 17 while the field
  // still has the focus: a complete size does not wait for the field to be left.
  xdo({"key", "ctrl+a"});
  xdo({"type", "17"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.fontSizeBar()->Value() == 17; }));
  xdo({"key", "Up"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == "18"; }));
  xdo({"key", "Return"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); })) << "Enter is OK";
  EXPECT_EQ(window->settings.fontsize, 18);
}

// The parameter says whether a window manager runs: true starts openbox on the X server, false
// leaves the server bare.
class OptionsX : public ::testing::TestWithParam<bool> {};

TEST_P(OptionsX, TheKeyboardWorksTheDialog) {
  if (QString missing = MissingXTools({"xdotool"}); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  XServer x;
  ASSERT_FALSE(x.display().isEmpty()) << "no free X display";
  // The changes go into a copy of the environment that is handed to the child processes; this
  // process keeps its own display and platform.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", x.display());
  env.insert("QT_QPA_PLATFORM", "xcb");  // for the child; openbox takes no notice
  env.remove("WAYLAND_DISPLAY");
  QProcess manager;
  if (GetParam()) {
    QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty()) GTEST_SKIP() << "needs openbox (scripts/setup-deps installs it)";
    TempHome marks(false);
    std::string ready = marks.File("ready");
    manager.setProcessEnvironment(env);
    EndWithTheTest(manager);
    // Openbox runs the startup command once it is up, so the file's appearance means windows
    // opened from now on are managed. The single quotes keep a path with spaces in one piece.
    manager.start(openbox, {"--startup", QString::fromStdString("touch '" + ready + "'")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromStdString(ready)); }, 60000));
  }
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // Starts this same test program again, limited to the one keyboard test, because a Qt
  // application chooses its platform once, at start-up.
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OptionsTest.KeyboardOnAnXServer"});
  bool ended = child.waitForFinished(180000);
  std::string output = child.readAll().toStdString();
  ASSERT_TRUE(ended) << output;
  EXPECT_EQ(child.exitCode(), 0) << output;
  // The exit code is also 0 when the child skips its test, but then the summary counts 0 passed
  // tests. Asking for 1 shows that the keyboard test really ran.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  // In the bare case the manager was never started and this is passed over. Otherwise it is asked
  // to end, and killed if it is still there after ten seconds.
  if (manager.state() != QProcess::NotRunning) {
    manager.terminate();
    if (!manager.waitForFinished(10000)) manager.kill();
  }
}

// Bool() yields false and true, and the names replace the plain indexes in the test list: Bare for
// false, Openbox for true.
INSTANTIATE_TEST_SUITE_P(Desktop, OptionsX, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "Bare"; });
