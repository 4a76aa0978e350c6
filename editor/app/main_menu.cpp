// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/main_menu.h"

#include "shared/translation.h"

#include <string_view>

// Keeps the main menu as a table of rows, a short table of alternative keys, and the lookup that
// decides between an entry's two possible keys. The row name ties these together: MenuShortcut
// compares it with the names in the key table, and MainWindow::WireMenus finds each entry's
// command by it, so a renamed row loses both without any compile error. Row order matters as much
// as depth, because a row moved past a shallower one lands in another menu. Both tables are built
// on the first call and shared by reference afterwards.
const std::vector<MenuRow>& MainMenuRows() {
  // A row that leaves out the last two values gets MenuRow's defaults, neither checkable nor
  // checked. The checked values given here are only starting states, since ApplySettings later
  // sets the marks of the toolbars, status bar, project view and placement from the stored
  // settings. In Qt menu text a tab sets off a key that is shown but not registered, as in the
  // Indent row, and a doubled ampersand shows one ampersand instead of marking a mnemonic.
  static const std::vector<MenuRow> rows = {
      {0, TR_MARK("Menus", "&File"), "", "mnuFile"},
      {1, TR_MARK("Menus", "&New"), "Ctrl+N", "mnuNew"},
      {1, TR_MARK("Menus", "&Open"), "Ctrl+O", "mnuOpen"},
      {1, TR_MARK("Menus", "&Revert"), "", "mnuRevert"},
      {1, TR_MARK("Menus", "&Insert File"), "", "mnuInsertFile"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "&Save"), "", "mnuSave"},
      {1, TR_MARK("Menus", "Save &As"), "", "mnuSaveAs"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "New Base &Folder"), "", "mnuNewBaseFolder"},
      {1, TR_MARK("Menus", "Open in &Browser"), "F4", "mnuBrowser"},
      {1, TR_MARK("Menus", "Clear &Icon Cache"), "", "mnuClearIconCache"},
      {1, TR_MARK("Menus", "&Sytax Re-Color"), "Ctrl+S", "mnuReColor"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "E&xit"), "", "mnuExit"},

      {0, TR_MARK("Menus", "&Edit"), "", "mnuEdit"},
      {1, TR_MARK("Menus", "&Undo"), "Ctrl+Z", "mnuUndo"},
      {1, TR_MARK("Menus", "&Redo"), "Ctrl+Y", "mnuRedo"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "Cu&t"), "Ctrl+X", "mnuCut"},
      {1, TR_MARK("Menus", "&Copy"), "Ctrl+C", "mnuCopy"},
      {1, TR_MARK("Menus", "&Paste"), "Ctrl+V", "mnuPaste"},
      {1, TR_MARK("Menus", "&Delete"), "Del", "mnuDelete"},
      {1, TR_MARK("Menus", "Select &All"), "Ctrl+A", "mnuSelectAll"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "Word &Wrap"), "", "mnuWordWrap", true, false},
      {1, TR_MARK("Menus", "&Time/Date"), "", "mnuTimeDate"},
      {1, TR_MARK("Menus", "&Indent\tTab"), "", "mnuIndent"},
      {1, TR_MARK("Menus", "&Outdent\tShift+Tab"), "", "mnuOutdent"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "&Find.."), "", "mnuFind"},
      {1, TR_MARK("Menus", "Find &Next.."), "F3", "mnuFindNext"},
      {1, TR_MARK("Menus", "&Replace.."), "", "mnuReplace"},
      {1, TR_MARK("Menus", "Find in &Site.."), "", "mnuFindInSite"},
      {1, TR_MARK("Menus", "&Goto Line"), "Ctrl+G", "mnuGotoLine"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "UpperCas&e"), "", "mnuUpperCase"},
      {1, TR_MARK("Menus", "&LowerCase"), "", "mnuLowerCase"},

      {0, TR_MARK("Menus", "&View"), "", "mnuView"},
      {1, TR_MARK("Menus", "&File Toolbar"), "", "mnuFileToolbar", true, true},
      {1, TR_MARK("Menus", "&Tag Toolbar"), "", "mnuTagToolbar", true, true},
      {1, TR_MARK("Menus", "&Status Bar"), "", "mnuStatusBar", true, true},
      {1, TR_MARK("Menus", "&Project View"), "", "mnuProjectView", true, true},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "Keep On Top"), "", "mnuKeepOnTop", true, false},
      {1, TR_MARK("Menus", "Project View Placement"), "", "mnuPlacement"},
      {2, TR_MARK("Menus", "Vertical"), "", "mnuVertical", true, true},
      {2, TR_MARK("Menus", "Horizontal"), "", "mnuHorizontal", true, false},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "&Options"), "", "mnuOptions"},

      {0, TR_MARK("Menus", "&HTML"), "", "mnuHTML"},
      {1, TR_MARK("Menus", "Text &Attributes"), "", "mnuTextAttributes"},
      {2, TR_MARK("Menus", "&Bold"), "Ctrl+B", "mnuBold"},
      {2, TR_MARK("Menus", "&Italic"), "", "mnuItalic"},
      {2, TR_MARK("Menus", "&Underline"), "", "mnuUnderline"},
      {2, TR_MARK("Menus", "&Strike Through"), "", "mnuStrike"},
      {2, TR_MARK("Menus", "Su&perScript"), "", "mnuSuperScript"},
      {2, TR_MARK("Menus", "SubS&cript"), "", "mnuSubScript"},
      {2, TR_MARK("Menus", "Bi&g"), "", "mnuBig"},
      {2, TR_MARK("Menus", "S&mall"), "", "mnuSmall"},
      {2, TR_MARK("Menus", "Stron&g"), "", "mnuStrong"},
      {2, TR_MARK("Menus", "BLINK (Netscape 3.0+)"), "", "mnuBlink"},
      {2, TR_MARK("Menus", "MARQUEE (IE 3.0+)"), "", "mnuMarquee"},
      {1, TR_MARK("Menus", "&Paragraph Effects"), "", "mnuParagraphEffects"},
      {2, TR_MARK("Menus", "&Paragraph"), "Ctrl+P", "mnuParagraph"},
      {2, TR_MARK("Menus", "&No Line Breaks"), "", "mnuNoBreaks"},
      {2, TR_MARK("Menus", "Pre &Formatted"), "", "mnuPre"},
      {2, TR_MARK("Menus", "Plain &Text"), "", "mnuPlainText"},
      {2, TR_MARK("Menus", "&Block Quote"), "", "mnuBlockQuote"},
      {2, TR_MARK("Menus", "&Listing"), "", "mnuListing"},
      {2, TR_MARK("Menus", "Cente&r"), "Ctrl+R", "mnuCenter"},
      {1, TR_MARK("Menus", "&Lists"), "", "mnuLists"},
      {2, TR_MARK("Menus", "&Ordered List"), "", "mnuOrderedList"},
      {2, TR_MARK("Menus", "&Bulleted List"), "", "mnuBulletedList"},
      {2, TR_MARK("Menus", "&Defintion List"), "", "mnuDefinitionList"},
      {1, TR_MARK("Menus", "&Colors"), "", "mnuColors"},
      {2, TR_MARK("Menus", "none"), "", "mnuColor"},
      {1, TR_MARK("Menus", "&Misc."), "", "mnuMisc"},
      {2, TR_MARK("Menus", "&JavaScript"), "", "mnuJavaScript"},
      {2, TR_MARK("Menus", "&VBScript"), "", "mnuVBScript"},
      {2, TR_MARK("Menus", "Style &Sheet"), "", "mnuStyleSheet"},
      {2, TR_MARK("Menus", "&Comment (<!--)"), "Ctrl+Q", "mnuComment"},
      {2, TR_MARK("Menus", "&Line Break (BR)\tCtrl+Enter"), "", "mnuLineBreak"},
      {2, TR_MARK("Menus", "&Horizontal Rule (HR)"), "", "mnuHorizontalRule"},
      {2, "-", "", ""},
      {2, TR_MARK("Menus", "> (&&gt;)"), "", "mnuEntityGt"},
      {2, TR_MARK("Menus", "< (&&lt;)"), "", "mnuEntityLt"},
      {2, TR_MARK("Menus", "&& (&&amp;)"), "", "mnuEntityAmp"},
      {2, TR_MARK("Menus", "\xC2\xA9 (&&copy;)"), "", "mnuEntityCopy"},
      {2, TR_MARK("Menus", "\xC2\xAE (&&reg;)"), "", "mnuEntityReg"},
      {2, TR_MARK("Menus", "\xC2\xA3 (&&pound;)"), "", "mnuEntityPound"},
      {2, TR_MARK("Menus", "\xC2\xB6 (&&para;)"), "", "mnuEntityPara"},
      {2, TR_MARK("Menus", "Non-Breaking Space (&&nbsp;)"), "", "mnuEntityNbsp"},
      {1, TR_MARK("Menus", "&Builders"), "", "mnuBuilders"},
      {2, TR_MARK("Menus", "&Page Builder"), "", "mnuPageBuilder"},
      {2, TR_MARK("Menus", "&Image Builder"), "", "mnuImageBuilder"},
      {2, TR_MARK("Menus", "&Font Builder"), "", "mnuFontBuilder"},
      {2, TR_MARK("Menus", "&Color Picker"), "F2", "mnuColorPicker"},

      {0, TR_MARK("Menus", "&Custom"), "", "mnuCustom"},
      {1, TR_MARK("Menus", "none"), "", "mnuCustomTag"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "Custom Tag &Editor"), "", "mnuCustomEditor"},

      {0, TR_MARK("Menus", "&Help"), "", "mnuHelp"},
      {1, TR_MARK("Menus", "&Contents"), "F1", "mnuContents"},
      {1, TR_MARK("Menus", "&What's This?"), "", "mnuWhatsThis"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "On the &Web"), "", "mnuOnTheWeb"},
      {2, TR_MARK("Menus", "Web Authoring Resources"), "", "mnuWeb1"},
      {2, TR_MARK("Menus", "Netscape Creating Net Sites"), "", "mnuWeb2"},
      {2, TR_MARK("Menus", "w3c HTML Specifications"), "", "mnuWeb3"},
      {2, TR_MARK("Menus", "Web Pages That &Suck"), "", "mnuWeb4"},
      {2, TR_MARK("Menus", "Multi-Browser Tip Sheet"), "", "mnuWeb5"},
      {2, TR_MARK("Menus", "Bandwidth Conservation Society(BCS)"), "", "mnuWeb6"},
      {1, TR_MARK("Menus", "Read &Me.."), "", "mnuReadMe"},
      {1, TR_MARK("Menus", "&Tamberly Home Page"), "", "mnuHomePage"},
      {1, "-", "", ""},
      {1, TR_MARK("Menus", "&About.."), "", "mnuAbout"},
  };
  // The table is static and const, so references to it and the text pointers in its rows stay
  // valid for the rest of the run.
  return rows;
}

// Lists only the entries whose key differs in desktop mode; an entry missing here keeps its own
// key. Every name must match a menu row exactly, or its line has no effect.
const std::vector<DesktopKey>& DesktopKeys() {
  // Save and Re-Color have to change together. Ctrl+S is Re-Color's own key, so giving it to Save
  // without moving Re-Color to F5 would leave two actions on one key, which Qt treats as ambiguous
  // and runs neither. The other keys here are not used by any row of the menu table.
  static const std::vector<DesktopKey> keys = {
      {"mnuSave", "Ctrl+S"}, {"mnuSaveAs", "Ctrl+Shift+S"}, {"mnuFind", "Ctrl+F"},
      {"mnuReplace", "Ctrl+H"}, {"mnuReColor", "F5"},
  };
  return keys;
}

// Returns a copy as std::string, empty when the entry has no key. With desktop keys on, mnuSave
// gives Ctrl+S instead of nothing, mnuReColor gives F5 instead of Ctrl+S, and mnuCopy, which is
// not in the key table, still gives Ctrl+C.
std::string MenuShortcut(const MenuRow& row, bool desktopShortcuts) {
  // The names are C strings from two tables, so one side is wrapped in a string_view to compare
  // the characters and not the pointers. The first match wins.
  if (desktopShortcuts)
    for (const DesktopKey& key : DesktopKeys())
      if (std::string_view(key.name) == row.name) return key.shortcut;
  // Reached with desktop keys off, and also with them on when no name matched. Separators end here
  // too: their empty name matches no desktop key.
  return row.shortcut;
}
