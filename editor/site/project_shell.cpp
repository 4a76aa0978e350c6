// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's commands for files and folders, and the hand-off to the publisher.
#include "editor/site/file_list.h"
#include "editor/site/open_with_dialog.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/site/publish_handoff.h"
#include "editor/site/site_host.h"
#include "platform/file_types.h"
#include "platform/shell_open.h"
#include "shared/paths.h"
#include "shared/prompter.h"

namespace {

// Passes the selected files and folders to desktop programs and the base folders to the publisher.
// The file commands work on the file list's selection, while exploring and full publishing start
// from the tree's context node. Both ways of publishing first check the base folder's publish
// information, then write the hand-off, and only then start the publisher, whose arguments select
// the kind of run. Failures to start a program are shown to the user in a message.
void Stop(Prompter& prompter, const std::string& text, const std::string& title) {
  prompter.Ask({text, title, Buttons::Ok, Icon::Critical, 0});
}

}  // namespace

// `index` points into `verbs_`, which must have been filled before. An index outside it or an
// empty selection does nothing.
void ProjectView::RunShellVerb(int index) {
  if (index < 0 || index >= static_cast<int>(verbs_.items.size())) return;
  std::vector<std::string> paths = list_->SelectedKeys();
  if (paths.empty()) return;
  const std::string verb = verbs_.items[static_cast<size_t>(index)].verb;
  if (verb == kNewAssociation) {
    // The choice of a new program is made once, for the file in the selected row, and not for each
    // selected file.
    if (!ShowOpenWith(list_->Key(list_->SelectedRow()), host_.Window()))
      Stop(host_.Prompts(), "An error occured while trying to Open With.", "Open With");
    return;
  }
  // The verbs here are programs: each selected file is handed to the program on its own.
  for (const std::string& path : paths)
    if (!LaunchAppWithFile(verb, path)) Stop(host_.Prompts(), "Shell Failed..", "Shell");
}

// Rebuilds `verbs_` from the selected row's file and runs its default entry; a negative default
// means there is none. RunShellVerb then takes the whole selection, so one file's type decides the
// program for all the selected files.
void ProjectView::OpenWithAssociation() {
  int row = list_->SelectedRow();
  if (row < 0) return;
  verbs_ = BuildShellVerbs(list_->Key(row));
  if (verbs_.defaultItem >= 0) {
    RunShellVerb(verbs_.defaultItem);
    return;
  }
  Stop(host_.Prompts(),
       "This file does not have a default association. Please use the right mouse button and select one of the "
       "commands from the menu.",
       "Open");
}

// This desktop has no separate quick viewer: the file opens in the program that shows its type.
void ProjectView::QuickView() {
  int row = list_->SelectedRow();
  if (row < 0) return;
  ShellOpen(host_.Window(), list_->Key(row),
            [&prompts = host_.Prompts()] { Stop(prompts, "QuickView failed!", "QuickView"); });
}

// The folder opens in the desktop's file manager.
void ProjectView::ExploreFolder() {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  ShellOpen(host_.Window(), NodePath(ProjectTree::Key(node)),
            [&prompts = host_.Prompts()] { Stop(prompts, "Couldn't open explorer.", "Explore"); });
}

// `number` must be valid, which both callers check first. When information is missing, the user is
// told and the properties dialog is requested, so on false the caller only has to return.
bool ProjectView::CheckPublishInfo(int number) {
  if (!PublishInfoIncomplete(baseFolders_.At(number))) return true;
  host_.Prompts().Ask({"You need to fill out the publish information for this base folder before you can upload files..",
                       "Publish", Buttons::Ok, Icon::Exclamation, 0});
  OpenBaseFolderProperties(number);
  return false;
}

// Any node inside a base folder will do: the root above it decides what is published. With
// `changedOnly`, "--changed" is added to the same arguments.
void ProjectView::Publish(bool changedOnly) {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  std::string rootKey = ProjectTree::Key(tree_->RootOf(node));
  int number = NodeBaseNumber(rootKey);
  if (!baseFolders_.Valid(number) || !CheckPublishInfo(number)) return;
  if (!WritePublishHandOff(baseFolders_.At(number))) {
    ShowError(host_.Prompts(), "Could not write the publish information to " + PublishHandOffPath() + ".");
    return;
  }
  std::vector<std::string> arguments{"/b", NodePath(rootKey)};
  if (changedOnly) arguments.push_back("--changed");
  if (!startPublisher(arguments)) Stop(host_.Prompts(), "Could not start publisher!", "Publish");
}

// Publishes the files selected in the list, using the base folder the list belongs to and not the
// tree's context node.
void ProjectView::QuickPublish() {
  int number = listBaseNumber_;
  if (!baseFolders_.Valid(number) || !CheckPublishInfo(number)) return;
  std::vector<std::string> leftOut;
  std::vector<std::string> files = PublishableFiles(baseFolders_.At(number), list_->SelectedKeys(), leftOut);
  if (!leftOut.empty()) {
    std::string text = "These files are not published:";
    // At most ten names are spelled out, which keeps the message short: 13 left-out files give ten
    // names and "... and 3 more".
    for (size_t i = 0; i < leftOut.size() && i < 10; ++i) text += "\r\n" + leftOut[i];
    if (leftOut.size() > 10) text += "\r\n... and " + std::to_string(leftOut.size() - 10) + " more";
    host_.Prompts().Ask({text, "Publish", Buttons::Ok, Icon::Exclamation, 0});
    // Left-out files do not stop the rest; the run ends here only when no publishable file
    // remains.
    if (files.empty()) return;
  }
  if (!WriteQuickPublishHandOff(baseFolders_.At(number), files)) {
    ShowError(host_.Prompts(), "Could not write the publish information to " + PublishHandOffPath() + ".");
    return;
  }
  if (!startPublisher({"/q"})) ShowError(host_.Prompts(), "An error occured while trying to start The Publisher.");
}
