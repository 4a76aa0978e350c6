// SPDX-License-Identifier: GPL-3.0-or-later
// Saves pictures of the main window and each dialog, so that anyone can see what the user
// sees: into $TAMBERLY_SHOTS when set, else the "screenshots" folder of the build. The
// site they show lies where a user's would (shot_home.sh).
#include "tests/app/window_fixture.h"
#include "tests/support/shot_site.h"

#include "editor/app/options_dialog.h"
#include "editor/app/small_windows.h"
#include "editor/builders/color_picker.h"
#include "editor/builders/font_builder.h"
#include "editor/builders/image_builder.h"
#include "editor/builders/page_builder.h"
#include "editor/tags/custom_tag_editor.h"
#include "editor/site/base_folder_properties.h"
#include "editor/site/base_folder_wizard.h"
#include "editor/site/file_list.h"
#include "editor/site/project_view.h"
#include "editor/find/find_dialogs.h"
#include "editor/find/site_search_window.h"
#include "editor/tags/template_editor.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// An empty TAMBERLY_SHOTS counts as unset. The folder is made on every call, along with any
// missing parents, because QPixmap::save does not create folders; mkpath also succeeds when the
// folder is already there.
QString ShotsFolder() {
  QString folder = qEnvironmentVariable("TAMBERLY_SHOTS");
  if (folder.isEmpty()) folder = QStringLiteral(TAMBERLY_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  return folder;
}

// Leaves the widget shown, so the caller hides or closes it when it is done. The ASSERTs return
// from this helper only: a picture that fails marks the test as failed, but the test goes on to
// its next widget.
void Save(QWidget* widget, const QString& name) {
  widget->show();
  // The show and layout events must run before the grab, or the picture could catch the widget
  // before its contents are laid out.
  QApplication::processEvents();
  QPixmap shot = widget->grab();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(ShotsFolder() + "/" + name + ".png")) << name.toStdString();
}

}  // namespace

using Screenshots = WindowTest;

// The order matters, since later pictures use files and window state that earlier steps left
// behind. The dialogs on the stack have the main window as parent; they are destroyed when the
// test body ends, before the fixture's window, and so take themselves off its list of children in
// time.
TEST_F(Screenshots, MainWindowAndDialogs) {
  ShotSite site(*home);
  std::string page = site.Write("index.htm",
                                 "<html>\r\n<head>\r\n<title>My page</title>\r\n</head>\r\n<!-- a comment -->\r\n"
                                 "<body bgcolor=\"#FFFFFF\">\r\n<p>Hello <b>world</b></p>\r\n</body>\r\n</html>\r\n");
  Start(page);
  // A maximized window would not keep the size asked for, so its state is cleared before the
  // resize.
  window->setWindowState(Qt::WindowNoState);
  window->resize(1000, 650);
  QApplication::processEvents();
  Save(window.get(), "main-window-horizontal");
  window->Action("mnuVertical")->trigger();
  Save(window.get(), "main-window-vertical");

  GotoLineDialog gotoLine(9, 3, window.get());
  Save(&gotoLine, "goto-line");
  gotoLine.hide();
  AboutBox about(prompter, window.get());
  Save(&about, "about");
  about.hide();
  Splash* splash = new Splash;
  Save(splash, "splash");
  splash->close();
  // Written before the picker is made. The picker starts on 0x87CEEB, the same digits as the Sky
  // entry.
  home->Write("colors.dat", "[FavoriteColors]\r\nNavy=#000080\r\nSky=#87CEEB\r\n");
  ColorPicker picker(0x87CEEB, prompter, window.get());
  Save(&picker, "color-picker");
  picker.hide();
  SearchDialog find(window->Find(), false, window.get());
  Save(&find, "find");
  find.hide();
  SearchDialog replace(window->Find(), true, window.get());
  Save(&replace, "replace");
  replace.hide();
  home->Write("site/about.htm", "<html>\r\n<title>About my page</title>\r\n<p>This page tells about <b>me</b>.</p>\r\n");
  window->Find().OpenFindInSite(home->File("site"));
  // OpenFindInSite does not hand its window back here, so it is looked up among the main window's
  // children, which works only after the call above.
  auto* findInSite = window->findChild<SiteSearchWindow*>();
  ASSERT_TRUE(findInSite);
  findInSite->findWhat()->setEditText("page");
  findInSite->replaceWith()->setEditText("site");
  findInSite->FindAll();
  // The search goes on after FindAll returns. qWaitFor keeps the event loop turning until it ends,
  // for at most 20 seconds, so that the picture shows the finished results.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !findInSite->Running(); }, 20000));
  findInSite->resize(680, 380);
  Save(findInSite, "find-in-site");
  findInSite->hide();
  TemplateEditor templateEditor(home->File("autotag.dat"), window.get());
  Save(&templateEditor, "template-editor");
  templateEditor.hide();
  OptionsDialog options(*window);
  // The font list also fills after the dialog is built, and a picture taken earlier could show it
  // half empty.
  ASSERT_TRUE(QTest::qWaitFor([&] { return options.FontListLoaded(); }, 20000));
  // Inside this loop `page` is the tab's index and hides the path of the same name, which the
  // image builder needs again further down. Tabs count from 0 and file names from 1, so tab 0
  // becomes options-1.
  for (int page = 0; page < 3; ++page) {
    options.tabs()->setCurrentIndex(page);
    Save(&options, QString("options-%1").arg(page + 1));
  }
  options.hide();
  window->TagHelp().tips()->SetText("<A HREF=\"url\" TARGET=\"frame\">");
  Save(window->TagHelp().tips(), "tip-window");

  PageBuilder pageBuilder(site.File("new.htm"), {}, prompter, window.get());
  pageBuilder.field(0)->setText("My page");
  for (int page = 0; page < 4; ++page) {
    Save(&pageBuilder, QString("page-builder-%1").arg(page + 1));
    // Three steps are enough for four pictures: Next runs after pages 0, 1 and 2, and the last
    // page stays open.
    if (page < 3) pageBuilder.Next();
  }
  pageBuilder.hide();
  // Makes "img" on the way to "img/Photos", and has to come before the picture is saved into
  // "img". The image builder then has both a subfolder and a real picture to list.
  QDir().mkpath(QString::fromStdString(site.File("img/Photos")));
  QImage picture(160, 100, QImage::Format_RGB32);
  picture.fill(QColor(70, 130, 180));
  picture.save(QString::fromStdString(site.File("img/sky.png")));
  ImageBuilder imageBuilder(page, {}, prompter, window.get());
  imageBuilder.ListImageFolder(site.File("img"));
  imageBuilder.Preview(site.File("img/sky.png"));
  Save(&imageBuilder, "image-builder");
  imageBuilder.hide();
  FontBuilder fontBuilder({}, prompter, window.get());
  // With the loader stopped and exactly four batches loaded by hand, the part of the list that
  // shows does not depend on how much time has passed.
  fontBuilder.fontLoader()->stop();
  for (int i = 0; i < 4; ++i) fontBuilder.LoadFontBatch();
  // topLevelItem(0) is null for an empty list, so on a system that yields no fonts the builder is
  // pictured without a chosen face.
  if (fontBuilder.fontList()->topLevelItemCount() > 0) {
    fontBuilder.AddFace(fontBuilder.fontList()->topLevelItem(0));
    fontBuilder.ShowFace(fontBuilder.fontList()->topLevelItem(0));
  }
  Save(&fontBuilder, "font-builder");
  fontBuilder.hide();
  CustomTagList tags;
  tags.hasTags = true;
  tags.tags = {{"Table", "<TABLE>\r\n<TR><TD>", "</TD></TR>\r\n</TABLE>", "Ctrl+Shift+T"}, {"Note", "<!-- ", " -->", "none"}};
  CustomTagEditor tagEditor(tags, home->File("ct.dat"), {}, prompter, window.get());
  tagEditor.SelectTag(0);
  Save(&tagEditor, "custom-tag-editor");
  tagEditor.hide();
  window->rich()->document().SetText("<table ");
  // "<table " is seven characters long, so the caret stands at the end, just behind the space, as
  // if the user had typed the tag's name and was about to add an attribute.
  window->rich()->SetSelStart(7);
  window->TagHelp().LookupTagHelp("<table ");
  Save(window->TagHelp().tips(), "tag-help");
  // The project view with a base folder, and the site manager's dialogs.
  for (const char* name : {"img/logo.gif", "css/look.css", "news.htm", "about.htm", "notes.txt"}) site.Write(name, "x");
  ProjectView& view = *window->Site().projectView();
  view.AddBaseFolder({"My Web Site", site.path(), "ftp.example.com", "joe", "secret", "public_html"}, false);
  QTreeWidgetItem* root = window->Views().panes().project->topLevelItem(0);
  window->Views().panes().project->expandItem(root);
  window->Views().panes().project->setCurrentItem(root);
  QApplication::processEvents();
  // The tag help has stayed open since its own picture and is put away before the main window is
  // taken again.
  window->TagHelp().tips()->hide();
  Save(window.get(), "project-view");
  view.SetViewStyle(FileList::kDetails);
  Save(window.get(), "project-view-details");
  AddBaseFolderWizard wizard(prompter, window.get());
  wizard.chosenField()->setText(QString::fromStdString(site.path()));
  // Unlike the other series, these file names count from 0, giving add-base-folder-0 to
  // add-base-folder-4, and Next is also called after the last picture.
  for (int page = 0; page < 5; ++page) {
    Save(&wizard, QString("add-base-folder-%1").arg(page));
    wizard.Next();
  }
  wizard.hide();
  BaseFolderProperties properties(view.BaseFolders().At(1), prompter, window.get());
  // The folder's contents are counted while the dialog is already open; the wait lets the count
  // finish, so that the picture shows final numbers.
  ASSERT_TRUE(QTest::qWaitFor([&] { return properties.CountFinished(); }, 5000));
  for (int tab = 0; tab < 2; ++tab) {
    properties.tabs()->setCurrentIndex(tab);
    Save(&properties, QString("base-folder-properties-%1").arg(tab + 1));
  }
  properties.hide();
}

namespace {

// Pixels of a button's picture at least as light (or as dark) as `level`.
int PixelsBeyond(QWidget* button, int level, bool lighter) {
  QImage image = button->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      int lightness = image.pixelColor(x, y).lightness();
      // `level` itself counts in both directions. With 170 and `lighter`, text of (230, 230, 230)
      // has lightness 230 and counts, while the dark button colour (53, 53, 56) comes to about 54
      // and does not.
      if (lighter ? lightness >= level : lightness <= level) ++count;
    }
  return count;
}

}  // namespace

// The desktop's dark colour scheme reaches the program as its palette: the text buttons of
// the toolbars follow it, and follow it back.
TEST_F(Screenshots, DarkPaletteToolbars) {
  ShotSite site(*home);
  std::string page = site.Write("index.htm", "<html>\r\n<body bgcolor=\"#000000\">\r\n<p>Hello</p>\r\n</body>\r\n</html>\r\n");
  Start(page);
  window->resize(1000, 650);
  // Copied before anything changes, both for the switch back further down and for Restore.
  QPalette light = QApplication::palette();
  QPalette dark;
  // Only the first entry spells out std::pair; it fixes the element type that the plain braces
  // after it take on.
  for (auto [role, color] : {std::pair{QPalette::Window, QColor(45, 45, 48)}, {QPalette::WindowText, QColor(230, 230, 230)},
                             {QPalette::Base, QColor(30, 30, 30)}, {QPalette::Text, QColor(230, 230, 230)},
                             {QPalette::Button, QColor(53, 53, 56)}, {QPalette::ButtonText, QColor(230, 230, 230)},
                             {QPalette::Highlight, QColor(42, 130, 218)}, {QPalette::HighlightedText, QColor(255, 255, 255)}})
    dark.setColor(role, color);
  // Has to follow the loop: setColor without a group sets the role for every group, so the loop
  // has just given disabled buttons the bright text too.
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  QApplication::setPalette(dark);
  // The palette belongs to the whole application and would carry over into later tests in the same
  // process. The destructor puts the old one back however the test body ends.
  struct Restore {
    QPalette palette;
    ~Restore() { QApplication::setPalette(palette); }
  } restore{light};
  QApplication::processEvents();
  Save(window.get(), "main-window-dark");
  Save(window->Views().panes().toolHold[1], "tag-toolbar-dark");

  // "<!--", BR, HR, PG, B, I, U on the tag toolbar and "?" on the file toolbar.
  const std::pair<int, int> textButtons[] = {{1, 0}, {1, 1}, {1, 2}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {0, 9}};
  // At least five light pixels are asked of each button. The new text colour, at 230, lies above
  // the limit of 170, while the disabled shade, at 128, lies below it.
  for (auto [toolbar, index] : textButtons)
    EXPECT_GT(PixelsBeyond(window->Views().panes().toolHold[toolbar]->button(index), 170, true), 4) << "toolbar " << toolbar << " button " << index;
  QApplication::setPalette(light);
  QApplication::processEvents();
  // Now dark pixels are wanted: letters still drawn in the light colour, at 230, would not come
  // under the limit of 90.
  for (auto [toolbar, index] : textButtons)
    EXPECT_GT(PixelsBeyond(window->Views().panes().toolHold[toolbar]->button(index), 90, false), 4) << "light again: " << toolbar << " " << index;
}
