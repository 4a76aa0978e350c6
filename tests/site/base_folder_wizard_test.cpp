// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/base_folder_wizard.h"

#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The node of `path` in the wizard's tree, opening the nodes on the way as clicks do.
QTreeWidgetItem* Open(AddBaseFolderWizard& wizard, const std::string& path) {
  QTreeWidget* tree = wizard.driveTree();
  QTreeWidgetItem* node = nullptr;
  // The tree has more than one top node, home among them. The paths asked for are absolute, so the
  // walk starts at "/".
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (AddBaseFolderWizard::NodeKey(tree->topLevelItem(i)) == "/") node = tree->topLevelItem(i);
  // A node's children are loaded by a click, so each round clicks first and then steps to the
  // child that is the path or lies on the way to it. Without such a child the node becomes null
  // and the walk ends.
  while (node && AddBaseFolderWizard::NodeKey(node) != path) {
    wizard.ClickNode(node);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
      std::string key = AddBaseFolderWizard::NodeKey(node->child(i));
      // The added slash keeps the match to whole names: "/a/Sites" is on the way to "/a/Sites/img"
      // but not to "/a/Sites2".
      if (path == key || path.rfind(key + "/", 0) == 0) next = node->child(i);
    }
    node = next;
  }
  // The loop stops before it clicks the target itself. This click loads its children and puts its
  // path into the chosen field, and the tests rely on both.
  if (node) wizard.ClickNode(node);
  // Null if the path is not in the tree, so callers check before using it.
  return node;
}

}  // namespace

TEST(AddBaseFolderWizard, PagesButtonsAndCaptions) {
  TempHome home;
  ScriptedPrompter prompter;
  AddBaseFolderWizard wizard(prompter, nullptr);
  EXPECT_EQ(wizard.windowTitle(), "Add Base Folder");
  EXPECT_EQ(wizard.Page(), 0);
  EXPECT_FALSE(wizard.backButton()->isEnabled());
  EXPECT_TRUE(wizard.nextButton()->isDefault());
  EXPECT_EQ(wizard.siteNameField()->text(), "My Web Site");
  wizard.Next();
  EXPECT_TRUE(wizard.backButton()->isEnabled());
  wizard.Next();
  EXPECT_EQ(wizard.Page(), 2);
  // The chosen field is still empty, so Next stays on page 2 and asks for a folder.
  wizard.Next();
  EXPECT_EQ(wizard.Page(), 2) << "not without a folder";
  // Compares the whole list, so the earlier steps must not have asked anything.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"You must select a directory to be your base folder."});
  // Text put straight into the field is enough to go on; the folder need not be clicked in the
  // tree.
  wizard.chosenField()->setText(QString::fromStdString(home.path()));
  wizard.Next();
  EXPECT_EQ(wizard.Page(), 3);
  EXPECT_EQ(wizard.passwordField()->echoMode(), QLineEdit::Password);
  wizard.Next();
  EXPECT_EQ(wizard.Page(), 4);
  EXPECT_EQ(wizard.nextButton()->text(), "&Finish");
  wizard.Back();
  EXPECT_EQ(wizard.nextButton()->text(), "&Next >>");
  // The Back above led from page 4 to 3, so three more reach page 0.
  for (int i = 0; i < 3; ++i) wizard.Back();
  EXPECT_EQ(wizard.Page(), 0);
  EXPECT_FALSE(wizard.backButton()->isEnabled());
  EXPECT_EQ(wizard.result(), 0) << "Cancel and the pages change nothing";
}

TEST(AddBaseFolderWizard, SkippedInformationStartsOnTheName) {
  TempHome home;
  // Has to come before the wizard is made, since the first page is already settled when the
  // constructor returns. Despite its name, true here means that the information page is skipped.
  WriteShowInfo(true);
  ScriptedPrompter prompter;
  AddBaseFolderWizard wizard(prompter, nullptr);
  EXPECT_EQ(wizard.Page(), 1);
  EXPECT_TRUE(wizard.skipInfoBox()->isChecked());
  EXPECT_TRUE(wizard.backButton()->isEnabled());
  // The skipped page is still there to go back to.
  wizard.Back();
  EXPECT_EQ(wizard.Page(), 0);
  EXPECT_FALSE(wizard.backButton()->isEnabled());
  wizard.skipInfoBox()->setChecked(false);
  EXPECT_FALSE(wizard.SkipInfo());
}

TEST(AddBaseFolderWizard, FolderTreeChoosesRenamesAndMakesFolders) {
  TempHome home;
  // The folders must exist before their parent is clicked, because the click reads them from the
  // disk.
  std::filesystem::create_directories(home.path() + "/Sites/MY SITE/img");
  std::filesystem::create_directories(home.path() + "/Sites/other");
  ScriptedPrompter prompter;
  AddBaseFolderWizard wizard(prompter, nullptr);
  ASSERT_GE(wizard.driveTree()->topLevelItemCount(), 2) << "home and the file system";
  QTreeWidgetItem* sites = Open(wizard, home.path() + "/Sites");
  ASSERT_NE(sites, nullptr);
  EXPECT_EQ(wizard.chosenField()->text().toStdString(), home.path() + "/Sites");
  ASSERT_EQ(sites->childCount(), 2);
  // Only the shown text is changed, from "MY SITE" to "My Site". The key keeps the name on disk,
  // and paths are built from the key.
  EXPECT_EQ(sites->child(0)->text(0), "My Site");
  EXPECT_EQ(sites->child(1)->text(0), "other") << "a name in small letters is shown as it is on disk";
  EXPECT_EQ(AddBaseFolderWizard::NodeKey(sites->child(0)), home.path() + "/Sites/MY SITE") << "the name on disk";
  EXPECT_EQ(sites->child(0)->childCount(), 0) << "loaded when clicked";
  wizard.ClickNode(sites->child(0));
  EXPECT_EQ(AddBaseFolderWizard::NodeKey(sites->child(0)->child(0)), home.path() + "/Sites/MY SITE/img");

  wizard.NodeRenamed(sites->child(1), "Club");
  EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Sites/Club"));
  // The name is taken by the folder beside it, so the rename is refused with a message and Club
  // stays on disk.
  wizard.NodeRenamed(sites->child(1), "MY SITE");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error while renaming.."});
  EXPECT_EQ(prompter.asked[0].title, "Tamberly");
  // The img node was loaded under the old name. Its key has to follow the renamed parent, or a
  // later click would look for a folder that is gone.
  wizard.NodeRenamed(sites->child(0), "Mine");
  EXPECT_EQ(AddBaseFolderWizard::NodeKey(sites->child(0)->child(0)), home.path() + "/Sites/Mine/img");

  wizard.driveTree()->setCurrentItem(sites);
  wizard.NewFolder();
  EXPECT_EQ(wizard.driveTree()->currentItem()->text(0), "New Folder") << "selected for naming";
  // The new folder became the current node, and new folders are made inside that one. Without
  // going back to Sites the second would land in the first instead of getting the name "New Folder
  // 1".
  wizard.driveTree()->setCurrentItem(sites);
  wizard.NewFolder();
  EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Sites/New Folder"));
  EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Sites/New Folder 1"));

  // A folder removed meanwhile leaves the tree when clicked.
  QTreeWidgetItem* club = sites->child(1);
  std::filesystem::remove(home.path() + "/Sites/Club");
  // Counted after the two new folders were added, so that the difference comes from the click
  // alone.
  int before = sites->childCount();
  wizard.ClickNode(club);
  EXPECT_EQ(sites->childCount(), before - 1);

  wizard.chosenField()->setText(QString::fromStdString(home.path() + "/Sites/Mine"));
  wizard.siteNameField()->setText("Mine");
  wizard.passwordField()->setText("pw");
  // Collects the values from the fields as they stand, without going through the pages.
  BaseFolder result = wizard.Result();
  EXPECT_EQ(result.baseDir, home.path() + "/Sites/Mine");
  EXPECT_EQ(result.siteName, "Mine");
  EXPECT_EQ(result.password, "pw");
}
