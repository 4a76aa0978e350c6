// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/find_dialogs.h"

#include <QObject>

#include <string>

class DocumentCommands;
struct ColorScheme;
class EditorColouring;
class MenuEntries;
class ProjectView;
class RichEdit;
class WindowHost;

// Find, Find Next, Replace and Find in Site in the main window: the search dialogs over the
// editor (FindHost: the document shown plain while one is open), and the Find in Site
// window over the sites of the project view.
class FindCommands : public QObject, public FindHost {
 public:
  FindCommands(WindowHost& host, RichEdit& view, EditorColouring& colouring, const ColorScheme& scheme,
               DocumentCommands& documents, ProjectView& projectView, MenuEntries& menus);

  // "Find.." and "Replace..", once the menu has closed.
  void Find();
  void Replace();
  // "Find Next..": the last search again.
  void FindNext();
  // The Find in Site window, looking in `folder` (empty: the site of the page being edited,
  // else the folder the tree shows).
  void OpenFindInSite(const std::string& folder);

  // FindHost
  RichEdit& Editor() override { return view_; }
  Prompter& Prompts() override;
  SearchState& Search() override { return search_; }
  void ShowPlain() override;
  void ShowColoured() override;
  void ShowStatus(const std::string& text) override;

 private:
  void RunDialog(bool replacing);

  WindowHost& host_;
  RichEdit& view_;
  EditorColouring& colouring_;
  const ColorScheme& scheme_;
  DocumentCommands& documents_;
  ProjectView& projectView_;
  MenuEntries& menus_;
  SearchState search_;
};
