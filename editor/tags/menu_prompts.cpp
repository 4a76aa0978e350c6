// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/menu_prompts.h"

#include "shared/string_ops.h"
#include "shared/translation.h"

#include <utility>
#include <vector>

namespace {

// Finds the status-bar text for a menu caption by reducing the caption to a bare key and walking a
// fixed table for an equal one. MenuPrompt and HasMenuPrompt share the key function and the table,
// so they agree on which captions have a row. The rows hold English texts, and MenuPrompt
// translates the chosen one at each call. Without a matching row it falls back on the cleaned
// caption, so a changed English menu caption needs its row changed too, or the entry drops to that
// fallback.
struct Prompt {
  // Has to be spelled as MenuPromptKey returns it: lower case, without "&", ";" or a tab;
  // otherwise the row is never found. Dots and spaces count, so "cancel" and "cancel.." are two
  // rows, and " (amp)" starts with a space because the "&" before it is dropped. The special signs
  // stand as UTF-8 bytes, so a caption has to arrive in UTF-8 to match them.
  const char* key;
  // Needed in every row, since MenuPrompt uses it whenever projectText does not apply. It goes to
  // Tr under the same context, "MenuPrompts", as the marks in the table.
  const char* text;
  const char* projectText = nullptr;  // when a project view menu is open
};

// Compared in this order; the first matching key gives the prompt.
const std::vector<Prompt>& Prompts() {
  // Built on the first call and kept, so the reference handed out stays good for later calls. The
  // rows store pointers, not copies: a new row needs texts that last as long as the table, as
  // string literals do. A second row with a key already listed would never be reached.
  static const std::vector<Prompt> prompts = {
      {"new", TR_MARK("MenuPrompts", "Create a new HTML document..")},
      {"open", TR_MARK("MenuPrompts", "Open an existing HTML document.."), TR_MARK("MenuPrompts", "Open this file in the editor..")},
      {"revert", TR_MARK("MenuPrompts", "Reload the current file from disk and lose all changes..")},
      {"insert file", TR_MARK("MenuPrompts", "Insert the contents of a file at the cursor..")},
      {"save", TR_MARK("MenuPrompts", "Save the current document to disk..")},
      {"save as", TR_MARK("MenuPrompts", "Save the current document under a new name..")},
      {"exit", TR_MARK("MenuPrompts", "Close Tamberly..")},
      {"new base folder", TR_MARK("MenuPrompts", "Add a new base folder (web site) to the Project View..")},
      {"undo", TR_MARK("MenuPrompts", "Undo the last edit..")},
      {"redo", TR_MARK("MenuPrompts", "Redo the last edit undone..")},
      {"copy", TR_MARK("MenuPrompts", "Copy selected text to the clipboard..")},
      {"cut", TR_MARK("MenuPrompts", "Cut selected text to the clipboard..")},
      {"paste", TR_MARK("MenuPrompts", "Paste text from the clipboard..")},
      {"delete", TR_MARK("MenuPrompts", "Removes selected text.."), TR_MARK("MenuPrompts", "Move selected file(s)/folder to the recycle bin..")},
      {"select all", TR_MARK("MenuPrompts", "Select all text in the document..")},
      {"word wrap", TR_MARK("MenuPrompts", "Toggles wrapping of long lines at the window edge..")},
      {"time/date", TR_MARK("MenuPrompts", "Insert the current time and date..")},
      {"find..", TR_MARK("MenuPrompts", "Search the document for text..")},
      {"find next..", TR_MARK("MenuPrompts", "Search for next instance of last find or replace..")},
      {"replace..", TR_MARK("MenuPrompts", "Search for text and replace it..")},
      {"find in site..", TR_MARK("MenuPrompts", "Search every page of a site for text, and replace it..")},
      {"find in folder..", TR_MARK("MenuPrompts", "Search every page in this folder for text, and replace it..")},
      {"goto line", TR_MARK("MenuPrompts", "Jump to a line number..")},
      {"uppercase", TR_MARK("MenuPrompts", "Change the selected text to upper case..")},
      {"lowercase", TR_MARK("MenuPrompts", "Change the selected text to lower case..")},
      {"file toolbar", TR_MARK("MenuPrompts", "Toggles the file toolbar..")},
      {"tag toolbar", TR_MARK("MenuPrompts", "Toggles the tag toolbar..")},
      {"status bar", TR_MARK("MenuPrompts", "Toggles whether I am visible..")},
      {"project view", TR_MARK("MenuPrompts", "Toggles the Project View..")},
      {"vertical", TR_MARK("MenuPrompts", "Place the Project View on the left, beside the editor..")},
      {"horizontal", TR_MARK("MenuPrompts", "Place the Project View at the top, above the editor..")},
      {"options", TR_MARK("MenuPrompts", "Change the editor's settings and colors..")},
      {"javascript", TR_MARK("MenuPrompts", "Tag: <SCRIPT>  Info: Inserts a JavaScript block..")},
      {"vbscript", TR_MARK("MenuPrompts", "Tag: <SCRIPT>  Info: Inserts a VBScript block..")},
      {"style sheet", TR_MARK("MenuPrompts", "Tag: <STYLE>   Info: Inserts a style sheet block..")},
      {"ordered list", TR_MARK("MenuPrompts", "Tag: <OL>      Info: Turns the selected lines into a numbered list..")},
      {"bulleted list", TR_MARK("MenuPrompts", "Tag: <UL>      Info: Turns the selected lines into a bulleted list..")},
      {"contents", TR_MARK("MenuPrompts", "Show the help contents..")},
      {"about..", TR_MARK("MenuPrompts", "Show the version and the links of Tamberly..")},
      {"indent", TR_MARK("MenuPrompts", "Indents selected text +1")},
      {"outdent", TR_MARK("MenuPrompts", "Indents selected text -1")},
      {"clear icon cache", TR_MARK("MenuPrompts", "Clear the icons kept for the file list..")},
      {"bold", TR_MARK("MenuPrompts", "Tag: <B>      Info: Renders text in Bold")},
      {"italic", TR_MARK("MenuPrompts", "Tag: <I>      Info: Renders text in Italics")},
      {"underline", TR_MARK("MenuPrompts", "Tag: <U>      Info: Underlines text")},
      {"strike through", TR_MARK("MenuPrompts", "Tag: <STRIKE> Info: Draws a line through text")},
      {"subscript", TR_MARK("MenuPrompts", "Tag: <SUB>    Info: Renders text as a subscript")},
      {"superscript", TR_MARK("MenuPrompts", "Tag: <SUP>    Info: Renders text as a superscript")},
      {"blink (netscape 3.0+)", TR_MARK("MenuPrompts", "Tag: <BLINK>  Info: Makes text blink (Netscape only)")},
      {"marquee (ie 3.0+)", TR_MARK("MenuPrompts", "Tag: <MARQUEE> Info: Scrolls text across the page (Internet Explorer only)")},
      {"big", TR_MARK("MenuPrompts", "Tag: <BIG>    Info: Renders text one size larger")},
      {"small", TR_MARK("MenuPrompts", "Tag: <SMALL>  Info: Renders text one size smaller")},
      {"strong", TR_MARK("MenuPrompts", "Tag: <STRONG> Info: Renders text with strong emphasis")},
      {"paragraph", TR_MARK("MenuPrompts", "Tag: <P>       Info: Inserts a Double Line break and Starts a new paragraph..")},
      {"center", TR_MARK("MenuPrompts", "Tag: <CENTER>  Info: Centers text and images..")},
      {"pre formatted", TR_MARK("MenuPrompts", "Tag: <PRE>     Info: Shows text as typed, in a fixed font..")},
      {"plain text", TR_MARK("MenuPrompts", "Tag: <PLAINTEXT> Info: Shows the rest of the page as plain text..")},
      {"block quote", TR_MARK("MenuPrompts", "Tag: <BLOCKQUOTE> Info: Sets a quotation apart from the text..")},
      {"no line breaks", TR_MARK("MenuPrompts", "Tag: <NOBR>     Info: Turns off line breaking.")},
      {"image builder", TR_MARK("MenuPrompts", "Build an image tag with size and alignment..")},
      {"page builder", TR_MARK("MenuPrompts", "Build a new page skeleton step by step..")},
      {"font builder", TR_MARK("MenuPrompts", "Build a font tag from fonts, sizes and colors..")},
      {"color picker", TR_MARK("MenuPrompts", "Pick a color and insert its value..")},
      {"keep on top", TR_MARK("MenuPrompts", "Keep the Tamberly window above all others..")},
      {"comment (<!--)", TR_MARK("MenuPrompts", "Comment out selected text.. Text will not be parsed by browser")},
      {"line break (br)", TR_MARK("MenuPrompts", "Tag: <BR>      Info: Inserts a single line break..")},
      {"horizontal rule (hr)", TR_MARK("MenuPrompts", "Tag: <HR>      Info: Inserts a horizontal rule..")},
      {"> (gt)", TR_MARK("MenuPrompts", "Insert a literal greater then sign..")},
      {"< (lt)", TR_MARK("MenuPrompts", "Insert a literal less then sign..")},
      {" (amp)", TR_MARK("MenuPrompts", "Insert a literal ampersand..")},
      {"\xC2\xA9 (copy)", TR_MARK("MenuPrompts", "Insert a copyright sign..")},
      {"\xC2\xAE (reg)", TR_MARK("MenuPrompts", "Insert a registered trade mark sign..")},
      {"\xC2\xA3 (pound)", TR_MARK("MenuPrompts", "Insert a pound sign..")},
      {"\xC2\xB6 (para)", TR_MARK("MenuPrompts", "Insert a paragraph sign..")},
      {"non-breaking space (nbsp)", TR_MARK("MenuPrompts", "Insert a space that never breaks a line..")},
      {"expand", TR_MARK("MenuPrompts", "Show the folders inside this folder..")},
      {"collapse", TR_MARK("MenuPrompts", "Hide the folders inside this folder..")},
      {"rename", TR_MARK("MenuPrompts", "Rename this item..")},
      {"refresh", TR_MARK("MenuPrompts", "Read the folders and files from disk again..")},
      {"explore", TR_MARK("MenuPrompts", "Open this folder in the file manager..")},
      {"publish", TR_MARK("MenuPrompts", "Upload this web site's files with the publisher..")},
      {"remove base folder", TR_MARK("MenuPrompts", "Removes the base folder from the Project View. The folder is not deleted, just removed..")},
      {"html file", TR_MARK("MenuPrompts", "Create a new HTML file in this folder..")},
      {"folder", TR_MARK("MenuPrompts", "Create a new folder here..")},
      {"base folder", TR_MARK("MenuPrompts", "Add a new base folder to the Project View..")},
      {"save file here", TR_MARK("MenuPrompts", "Saves the current file to this directory.. If the file has not been saved you will be prompted for a name..")},
      {"cancel..", TR_MARK("MenuPrompts", "Cancels the current menu..")},
      {"open in editor", TR_MARK("MenuPrompts", "Open this file in the editor..")},
      {"quickview", TR_MARK("MenuPrompts", "Show a quick view of this file..")},
      {"insert link", TR_MARK("MenuPrompts", "Insert a link to this file at the cursor..")},
      {"view image", TR_MARK("MenuPrompts", "Show this image at its natural size..")},
      {"link to style sheet", TR_MARK("MenuPrompts", "Link this style sheet in the document's head..")},
      {"cancel", TR_MARK("MenuPrompts", "Cancels the current menu..")},
      {"small icons", TR_MARK("MenuPrompts", "Show the files as small icons..")},
      {"list", TR_MARK("MenuPrompts", "Show the files as a list..")},
      {"details", TR_MARK("MenuPrompts", "Show the files with their size, type and dates..")},
      {"by name", TR_MARK("MenuPrompts", "Sort the files by name..")},
      {"by size", TR_MARK("MenuPrompts", "Sort the files by size..")},
      {"by type", TR_MARK("MenuPrompts", "Sort the files by type..")},
      {"by relative path", TR_MARK("MenuPrompts", "Sort the files by their path in the site..")},
      {"new file", TR_MARK("MenuPrompts", "Create a new file in this folder..")},
      {"page builder here..", TR_MARK("MenuPrompts", "Opens the page builder and saves the output file in this folder..")},
  };
  return prompts;
}

// Both the key and the fallback prompt start from this text, so a change here alters which rows
// are found as well as what is shown. Every "&" goes, even a doubled one that a menu would show as
// a single "&". "&Line Break (BR)\tCtrl+Enter" gives "Line Break (BR)".
std::string Shown(const std::string& caption) {
  std::string text;
  for (char c : caption) {
    // Keeps the shortcut out of the key, so it can change freely; without the cut, "Save\tCtrl+S"
    // would miss the row "save".
    if (c == '\t') break;
    if (c != '&') text += c;
  }
  return text;
}

}  // namespace

// Folds a caption to the form of the table's keys: "> (&&gt;)" becomes "> (gt;)" and then ">
// (gt)". The result is empty for a caption of nothing but "&" or a shortcut, and no row has an
// empty key.
std::string MenuPromptKey(const std::string& caption) {
  // The entity entries show their references with the semicolon ("> (&&gt;)") that the
  // keys leave out ("> (gt)").
  std::string key = LowerCase(Shown(caption));
  // Taken out of the key only; the fallback prompt keeps the caption's semicolons, because it
  // comes straight from Shown.
  std::erase(key, ';');
  return key;
}

// Takes the first row whose whole key equals the caption's, so "save as" is not mistaken for
// "save". With projectMenu set, "&Delete" gives the recycle bin text; without it, the one about
// selected text. A row without a projectText gives its `text` in both cases, so the flag may be
// set for any entry.
std::string MenuPrompt(const std::string& caption, bool projectMenu) {
  if (caption.empty()) return {};
  std::string key = MenuPromptKey(caption);
  for (const Prompt& p : Prompts())
    if (key == p.key) return Tr("MenuPrompts", projectMenu && p.projectText ? p.projectText : p.text);
  // Reached by captions without a row. One in the form CustomMenuCaption builds, such as "My
  // Tag\tF8", is described as "My Tag". The letters keep their case, and the text does not go
  // through Tr, so it appears in the language it came in.
  return Shown(caption);
}

// Needs no projectMenu, because a row that is found has a `text` for either case. An empty caption
// gives false.
bool HasMenuPrompt(const std::string& caption) {
  std::string key = MenuPromptKey(caption);
  // The test has to stay the same as in MenuPrompt; if the two loops compared differently, an
  // entry could be reported as having a prompt and still be described by its caption.
  for (const Prompt& p : Prompts())
    if (key == p.key) return true;
  return false;
}
