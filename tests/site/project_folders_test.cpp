// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/site/site_fixture.h"

#include "editor/site/base_folder_properties.h"
#include "editor/site/base_folder_wizard.h"
#include "editor/site/label_edit.h"
#include "shared/registry.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

using ProjectFolders = SiteTest;

namespace {
// Tests the tree of base folders against the three places that hold their state: the nodes, the
// list in memory and the stored settings. Edits reach the nodes and the list at once, but the
// store only with a save, which comes on closing, on refreshing the folders or at the wizard's
// end. Many checks therefore read the store directly through this helper, where an empty key means
// the parent of the numbered entries. A node's key joins the path, a star and the entry's number
// from 1, so nodes and list must be renumbered together.
std::string StoredValue(const std::string& key, const char* value) {
  return RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + (key.empty() ? "" : "\\" + key), value);
}
}  // namespace

TEST_F(ProjectFolders, LoadsTheStoredSitesTwoLevelsDeep) {
  std::string one = Dir("one");
  // Mixed case tests the order, ".git" tests that hidden folders are left out, and "deeper" lies
  // one level below what is loaded at first.
  for (const char* sub : {"Zeta/z1", "alpha/a1/deeper", "BETA", ".git/objects"}) Dir("one/" + std::string(sub));
  std::string three = Dir("three site");
  StoreBaseFolders({Site("First", one), Site("Gone", home->path() + "/missing", "kept"), Site("Third", three)});
  Start();

  ASSERT_EQ(tree().topLevelItemCount(), 2) << "a base folder whose directory is missing gets no node";
  QTreeWidgetItem* first = tree().topLevelItem(0);
  EXPECT_EQ(first->text(0), "First");
  EXPECT_EQ(ProjectTree::Key(first), one + "*1");
  EXPECT_EQ(ProjectTree::Key(tree().topLevelItem(1)), three + "*3") << "base folder 3 keeps its number";
  // A name all in capitals is shown as "Beta"; since the shown text differs from the disk, paths
  // must be taken from the key.
  EXPECT_EQ(Children(first), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
  EXPECT_EQ(ProjectTree::Key(first->child(1)), one + "/BETA*1") << "keys keep the names on disk";
  EXPECT_EQ(Children(first->child(0)), std::vector<std::string>{"a1"});
  EXPECT_EQ(first->child(0)->child(0)->childCount(), 0) << "two levels at a time";

  // Selecting the second-level folder loads below it; selecting it again adds nothing.
  QTreeWidgetItem* a1 = first->child(0)->child(0);
  Click(a1);
  EXPECT_EQ(Children(a1), std::vector<std::string>{"deeper"});
  // Selecting another node in between makes the next click a real change of selection, so the
  // loading gets a second chance to add doubles.
  Click(first);
  Click(a1);
  EXPECT_EQ(Children(a1), std::vector<std::string>{"deeper"});
  EXPECT_EQ(view().ShownFolder(), one + "/alpha/a1");

  // The missing base folder's settings survive the exit unchanged.
  ASSERT_TRUE(Close());
  EXPECT_EQ(StoredValue("", "Count"), "3");
  EXPECT_EQ(StoredValue("2", "BaseDir"), home->path() + "/missing");
  EXPECT_EQ(ReadBaseFolders().At(2).password, "kept");
}

TEST_F(ProjectFolders, FirstRunOffersTheWizardOnce) {
  // The fixture normally keeps the offer away; this test and the next one need it. No base folders
  // are stored, so the start counts as a first run.
  declineFirstRunWizard = false;
  prompter.Then(Answer::No);
  Start();
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Since this is your first time running Tamberly, you'll want to add some Base Folders to the Project View. "
            "A wizard will take you through the required steps of creating a new Base Folder.\r\n\r\n"
            "Would you like to add a new Base Folder now?");
  EXPECT_EQ(prompter.asked[0].buttons, Buttons::YesNo);
  EXPECT_EQ(tree().topLevelItemCount(), 0);
  // The tree is still empty after the refresh, so emptiness alone must not bring the question
  // back.
  view().RefreshFolders();
  EXPECT_EQ(prompter.asked.size(), 1u) << "asked once a run";
  ASSERT_TRUE(Close());
  // The old window goes before the second start, which then has only the stored settings to tell
  // it that this is no first run. The prompter stays, so its count covers both runs.
  window.reset();
  Start();
  EXPECT_EQ(prompter.asked.size(), 1u) << "not again once the settings were saved";
}

TEST_F(ProjectFolders, YesToTheFirstRunOfferRunsTheWizardToTheEnd) {
  declineFirstRunWizard = false;
  std::string web = Dir("Web");
  Dir("Web/img");
  prompter.Then(Answer::Yes);
  bool shown = false;
  // Registered before Start, because the wizard is modal and opens while the program is starting.
  OnModal<AddBaseFolderWizard>([&](AddBaseFolderWizard* wizard) {
    shown = true;
    EXPECT_EQ(wizard->Page(), 0);
    wizard->Next();
    // The star also separates path and number in the node keys, and quotes could upset the stored
    // form. The name must come back unchanged from both.
    wizard->siteNameField()->setText("Joe's \"Web\" * Site");
    wizard->Next();
    wizard->chosenField()->setText(QString::fromStdString(web));
    wizard->Next();
    wizard->ftpField()->setText("127.0.0.1:2121");
    wizard->userField()->setText("joe");
    wizard->passwordField()->setText("pw");
    // Leaving the page with the login leads to the last one, where the same button finishes the
    // wizard.
    wizard->Next();
    EXPECT_EQ(wizard->nextButton()->text(), "&Finish");
    wizard->skipInfoBox()->setChecked(true);
    wizard->Next();
  });
  Start();
  // The checks inside the callback prove nothing if it never runs, so the flag makes a missing
  // wizard fail the test.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
  ASSERT_EQ(tree().topLevelItemCount(), 1);
  EXPECT_EQ(tree().topLevelItem(0)->text(0), "Joe's \"Web\" * Site");
  EXPECT_EQ(ProjectTree::Key(tree().topLevelItem(0)), web + "*1");
  EXPECT_EQ(Children(tree().topLevelItem(0)), std::vector<std::string>{"img"});
  EXPECT_EQ(StoredValue("", "Count"), "1") << "Finish saves at once";
  EXPECT_EQ(StoredValue("", "Show Info"), "1");
  EXPECT_EQ(ReadBaseFolders().At(1).siteName, "Joe's \"Web\" * Site");
  EXPECT_EQ(ReadBaseFolders().At(1).password, "pw");
}

TEST_F(ProjectFolders, MissingFoldersAndKeyboardSelection) {
  std::string web = Dir("web");
  Dir("web/a");
  Dir("web/b");
  StoreBaseFolders({Site("Web", web)});
  Start();
  QTreeWidgetItem* root = tree().topLevelItem(0);
  Click(root->child(0));
  EXPECT_EQ(view().ShownFolder(), web + "/a");
  // After a right click the selection moving does not load the list.
  Click(root->child(1), 2);
  EXPECT_EQ(view().ShownFolder(), web + "/a");

  // The folder vanishes behind the program's back and its node remains; the next click finds this
  // out, reports it and drops the node.
  std::filesystem::remove(web + "/a");
  Click(root->child(0));
  EXPECT_EQ(Status(), "Directory not found: " + web + "/a");
  EXPECT_EQ(Children(root), std::vector<std::string>{"b"});
}

TEST_F(ProjectFolders, NewFolderRenameAndLabelEdits) {
  std::string web = Dir("web");
  Dir("web/old/inner/deep");
  Dir("web/draft");
  StoreBaseFolders({Site("Web", web)});
  Start();
  QTreeWidgetItem* root = tree().topLevelItem(0);

  // The real label editor: the folder is renamed on disk once the edit ends.
  QTreeWidgetItem* draft = Node(web + "/draft*1");
  tree().setCurrentItem(draft);
  // This goes through the tree's own editor, while the later renames call the handler directly and
  // skip the typing.
  tree().editItem(draft, 0);
  auto* field = tree().findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  field->setText("Pictures");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::is_directory(web + "/Pictures"); }, 5000));
  // The same item is used after the rename, so the node was changed in place and not replaced.
  EXPECT_EQ(ProjectTree::Key(draft), web + "/Pictures*1");
  EXPECT_EQ(draft->text(0), "Pictures");

  ASSERT_TRUE(view().PrepareFolderMenu(root));
  view().Action("popNewSub")->trigger();
  // Prepared again for the root, because the first new folder has become the current node and must
  // not be the parent of the second.
  view().PrepareFolderMenu(root);
  view().Action("popNewSub")->trigger();
  EXPECT_TRUE(std::filesystem::is_directory(web + "/New Folder"));
  // The first name was taken, so the second folder gets a number.
  EXPECT_TRUE(std::filesystem::is_directory(web + "/New Folder 1"));
  ASSERT_NE(Node(web + "/New Folder 1*1"), nullptr);
  EXPECT_EQ(tree().currentItem(), Node(web + "/New Folder 1*1")) << "selected to be named";

  // Renaming a loaded folder moves the keys below it along.
  QTreeWidgetItem* old = Node(web + "/old*1");
  // Only the child "inner" is loaded below it. Its key has to change from web/old/inner*1 to
  // web/new/inner*1, or a click on it would look for a folder that is gone.
  view().FolderLabelEdited(old, "new");
  EXPECT_TRUE(std::filesystem::is_directory(web + "/new/inner/deep"));
  EXPECT_EQ(ProjectTree::Key(old->child(0)), web + "/new/inner*1");
  Click(old->child(0));
  EXPECT_EQ(view().ShownFolder(), web + "/new/inner") << "the moved folder is found";

  // A name with "/" would move the folder: refused.
  view().FolderLabelEdited(old, "../escaped");
  EXPECT_TRUE(std::filesystem::is_directory(web + "/new"));
  EXPECT_EQ(prompter.Texts().back(), "Cannot rename new: A folder name can not contain '/'.");

  // A root's label is the site's name; no directory changes.
  view().FolderLabelEdited(root, "My Web");
  EXPECT_EQ(view().BaseFolders().At(1).siteName, "My Web");
  EXPECT_TRUE(std::filesystem::is_directory(web));
  // The list in memory has the new name already, and the store keeps the old one until something
  // saves.
  EXPECT_EQ(StoredValue("1", "SiteName"), "Web") << "stored by the next save only";
}

TEST_F(ProjectFolders, RemovingABaseFolderRenumbersTheOthers) {
  std::vector<std::string> dirs = {Dir("a"), Dir("b"), Dir("c")};
  Dir("c/sub");
  // The passwords differ, so a node that leads to the wrong entry after the renumbering can be
  // told apart.
  StoreBaseFolders({Site("A", dirs[0]), Site("B", dirs[1], "pb"), Site("C", dirs[2], "pc")});
  Start();
  ASSERT_TRUE(view().PrepareFolderMenu(tree().topLevelItem(0)));
  view().Action("popRemBase")->trigger();
  ASSERT_EQ(tree().topLevelItemCount(), 2);
  EXPECT_EQ(ProjectTree::Key(tree().topLevelItem(0)), dirs[1] + "*1");
  EXPECT_EQ(ProjectTree::Key(tree().topLevelItem(1)), dirs[2] + "*2");
  // Nodes below the roots carry the number too: with the first entry gone, "/sub*3" has to become
  // "/sub*2".
  EXPECT_EQ(ProjectTree::Key(tree().topLevelItem(1)->child(0)), dirs[2] + "/sub*2");
  EXPECT_EQ(view().BaseFolders().At(2).password, "pc") << "each node still leads to its own entry";
  EXPECT_TRUE(std::filesystem::is_directory(dirs[0])) << "no directory is touched";
  EXPECT_TRUE(prompter.asked.empty()) << "no confirmation";
  EXPECT_EQ(StoredValue("", "Count"), "3") << "the store waits for the next save";

  view().PrepareFolderMenu(tree().topLevelItem(1)->child(0));
  // The refresh saves before it loads the tree again; loading from the old store would bring the
  // removed entry back.
  view().Action("popRefreshFolders")->trigger();
  EXPECT_EQ(StoredValue("", "Count"), "2");
  EXPECT_EQ(tree().topLevelItemCount(), 2);
}

TEST_F(ProjectFolders, DeletingFoldersAndRoots) {
  std::string web = Dir("web");
  Dir("web/drafts");
  std::string other = Dir("other");
  StoreBaseFolders({Site("Web", web), Site("Other", other)});
  Start();
  // Yes: the base folder only leaves the view.
  tree().setCurrentItem(tree().topLevelItem(1));
  // For a root, Yes answers whether it should only leave the view. No leads on to the question
  // about the Trash.
  prompter.Then(Answer::Yes);
  view().DeleteFolder();
  EXPECT_EQ(prompter.asked.back().title, "Delete");
  EXPECT_EQ(prompter.asked.back().buttons, Buttons::YesNoCancel);
  EXPECT_EQ(tree().topLevelItemCount(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(other));

  // A folder goes to the Trash after one question.
  prompter.Clear();
  QTreeWidgetItem* drafts = Node(web + "/drafts*1");
  tree().setCurrentItem(drafts);
  prompter.Then(Answer::Yes);
  // The key goes to the tree itself, which shows that the tree handles Delete when it has the
  // focus.
  QTest::keyClick(&tree(), Qt::Key_Delete);
  EXPECT_EQ(prompter.asked.size(), 1u) << "the Trash's question only";
  EXPECT_FALSE(std::filesystem::exists(web + "/drafts"));
  EXPECT_EQ(Node(web + "/drafts*1"), nullptr);

  // No to the Trash keeps everything.
  tree().setCurrentItem(tree().topLevelItem(0));
  // The first No refuses the mere removal from the view, the second refuses the Trash. Both are
  // needed to reach the case where nothing happens.
  prompter.Then(Answer::No).Then(Answer::No);
  view().DeleteFolder();
  EXPECT_TRUE(std::filesystem::is_directory(web));
  EXPECT_EQ(tree().topLevelItemCount(), 1);
}

TEST_F(ProjectFolders, PropertiesEditTheSiteAndCountItsSize) {
  std::string web = Dir("my web");
  // The two files add up to the 3,000 bytes that the dialog shows.
  home->Write("my web/index.htm", std::string(2500, 'x'));
  home->Write("my web/img/a.gif", std::string(500, 'x'));
  StoreBaseFolders({Site("Web", web, "")});
  Start();
  view().PrepareFolderMenu(tree().topLevelItem(0));
  EXPECT_TRUE(view().Action("mnuBaseProps")->isVisible());
  bool shown = false;
  // The callback has to be waiting before the action is triggered, since a modal dialog keeps the
  // caller until it closes.
  OnModal<BaseFolderProperties>([&](BaseFolderProperties* dialog) {
    shown = true;
    EXPECT_EQ(dialog->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->userField()->text(), "joe");
    // The count goes on while the dialog is open, so the labels are read only once it has
    // finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->CountFinished(); }, 3000));
    // The base folder itself is not counted, only "img" in it.
    EXPECT_EQ(dialog->containsLabel()->text(), "2 Files, 1 Folders");
    EXPECT_EQ(dialog->sizeLabel()->text().toStdString(), "3 KB (3,000 bytes)");
    dialog->siteNameField()->clear();
    // An empty name makes this accept do nothing but show a message. The dialog stays open with
    // its other fields, and the second accept goes through.
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible()) << "a site needs a name";
    dialog->siteNameField()->setText("Renamed");
    dialog->passwordField()->setText("new pass");
    dialog->accept();
  });
  view().Action("mnuBaseProps")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Your web site must have a name!"});
  EXPECT_EQ(tree().topLevelItem(0)->text(0), "Renamed");
  EXPECT_EQ(view().BaseFolders().At(1).password, "new pass");
  EXPECT_EQ(StoredValue("1", "SiteName"), "Web") << "written by the next save";
  QTreeWidgetItem* img = tree().topLevelItem(0)->child(0);
  view().PrepareFolderMenu(img);
  EXPECT_FALSE(view().Action("mnuBaseProps")->isVisible()) << "only for base folders";
}

TEST_F(ProjectFolders, DropsOnTheTreeCopyOrAsk) {
  std::string web = Dir("web");
  std::string target = Dir("web/target");
  std::string a = home->Write("web/a.htm", "a"), b = home->Write("web/b.htm", "b"), c = home->Write("web/c.gif", "c");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  // The target's node must be visible, or its rectangle below would be empty and the drop would
  // land elsewhere.
  tree().expandItem(tree().topLevelItem(0));
  SelectRows({"a.htm", "b.htm", "c.gif"});
  QMimeData* data = view().BeginListDrag(1);
  ASSERT_NE(data, nullptr);
  QTreeWidgetItem* node = Node(target + "*1");
  QPoint at = tree().visualItemRect(node).center();
  // The drag comes first, as in real use: it sets the status text and the highlight and accepts
  // the files, without which Qt delivers no drop.
  EXPECT_TRUE(DragOver(tree().viewport(), data, at));
  EXPECT_EQ(Status(), "Copy files to " + target);
  EXPECT_EQ(tree().DropHighlight(), node);
  prompter.Then(Answer::Yes);
  EXPECT_TRUE(Drop(tree().viewport(), data, at));
  // The end of a drag is where a drop on the editor gets its tag, so the check for an empty text
  // has to come after this call.
  view().EndListDrag();
  delete data;
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Are you sure you want to copy these files?"});
  for (const char* name : {"a.htm", "b.htm", "c.gif"}) EXPECT_TRUE(std::filesystem::exists(target + "/" + name)) << name;
  EXPECT_EQ(Status(), "3 Object(s) copied...");
  EXPECT_EQ(Text(), "") << "a drop on the tree inserts no tag";

  // With the right button the drop asks; Move takes the rows out of the list.
  view().SetLastButton(2);
  // A drop with the right button changes nothing yet; it keeps the files and the target for the
  // entry chosen in the menu.
  view().TreeDrop(node, {a, b}, QPoint());
  EXPECT_TRUE(view().DropMenu()->isVisible());
  EXPECT_EQ(view().DropMenu()->defaultAction(), view().Action("popCopy"));
  view().DropMenu()->hide();
  // Three answers: one for the move itself, then one for each of the two files that already exist
  // in the target.
  prompter.Then(Answer::Yes).Then(Answer::Yes).Then(Answer::Yes);  // replace both copies made above
  view().Action("popMove")->trigger();
  EXPECT_EQ(Names(), std::vector<std::string>{"c.gif"});
  EXPECT_EQ(Status(), "2 Object(s) moved...");
  EXPECT_FALSE(std::filesystem::exists(a));

  // Into the folder they come from: refused.
  prompter.Clear();
  // The click shows the root in the list again, which is the folder that c.gif lies in.
  Click(tree().topLevelItem(0));
  view().TreeDrop(tree().topLevelItem(0), {c}, QPoint());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Can not copy file(s). Destination and source directories are the same."});
  // Set anew before this drop: the one above was refused at once, while this one has to get as far
  // as the menu.
  view().SetLastButton(2);
  view().TreeDrop(tree().topLevelItem(0), {c}, QPoint());
  view().DropMenu()->hide();
  // With the menu the refusal comes only when an entry is chosen, and in other words than for the
  // direct copy.
  view().Action("popMove")->trigger();
  EXPECT_EQ(prompter.Texts().back(), "Destination and source directories are the same. Operation aborted.");
}
