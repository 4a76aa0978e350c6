// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/menu_prompts.h"

#include "shared/string_ops.h"

#include <utility>
#include <vector>

namespace {

struct Prompt {
  const char* key;
  const char* text;
  const char* projectText = nullptr;  // when a project view menu is open
};

// Compared in this order; the first matching key gives the prompt.
const std::vector<Prompt>& Prompts() {
  static const std::vector<Prompt> prompts = {
      {"new", "Create a new HTML document.."},
      {"open", "Open an existing HTML document..", "Open this file in the editor.."},
      {"revert", "Reload the current file from disk and lose all changes.."},
      {"insert file", "Insert the contents of a file at the cursor.."},
      {"save", "Save the current document to disk.."},
      {"save as", "Save the current document under a new name.."},
      {"exit", "Close Tamberly.."},
      {"new base folder", "Add a new base folder (web site) to the Project View.."},
      {"undo", "Undo the last edit.."},
      {"redo", "Redo the last edit undone.."},
      {"copy", "Copy selected text to the clipboard.."},
      {"cut", "Cut selected text to the clipboard.."},
      {"paste", "Paste text from the clipboard.."},
      {"delete", "Removes selected text..", "Move selected file(s)/folder to the recycle bin.."},
      {"select all", "Select all text in the document.."},
      {"word wrap", "Toggles wrapping of long lines at the window edge.."},
      {"time/date", "Insert the current time and date.."},
      {"find..", "Search the document for text.."},
      {"find next..", "Search for next instance of last find or replace.."},
      {"replace..", "Search for text and replace it.."},
      {"find in site..", "Search every page of a site for text, and replace it.."},
      {"find in folder..", "Search every page in this folder for text, and replace it.."},
      {"goto line", "Jump to a line number.."},
      {"uppercase", "Change the selected text to upper case.."},
      {"lowercase", "Change the selected text to lower case.."},
      {"file toolbar", "Toggles the file toolbar.."},
      {"tag toolbar", "Toggles the tag toolbar.."},
      {"status bar", "Toggles whether I am visible.."},
      {"project view", "Toggles the Project View.."},
      {"vertical", "Place the Project View on the left, beside the editor.."},
      {"horizontal", "Place the Project View at the top, above the editor.."},
      {"options", "Change the editor's settings and colors.."},
      {"javascript", "Tag: <SCRIPT>  Info: Inserts a JavaScript block.."},
      {"vbscript", "Tag: <SCRIPT>  Info: Inserts a VBScript block.."},
      {"style sheet", "Tag: <STYLE>   Info: Inserts a style sheet block.."},
      {"ordered list", "Tag: <OL>      Info: Turns the selected lines into a numbered list.."},
      {"bulleted list", "Tag: <UL>      Info: Turns the selected lines into a bulleted list.."},
      {"contents", "Show the help contents.."},
      {"about..", "Show the version and the links of Tamberly.."},
      {"indent", "Indents selected text +1"},
      {"outdent", "Indents selected text -1"},
      {"clear icon cache", "Clear the icons kept for the file list.."},
      {"bold", "Tag: <B>      Info: Renders text in Bold"},
      {"italic", "Tag: <I>      Info: Renders text in Italics"},
      {"underline", "Tag: <U>      Info: Underlines text"},
      {"strike through", "Tag: <STRIKE> Info: Draws a line through text"},
      {"subscript", "Tag: <SUB>    Info: Renders text as a subscript"},
      {"superscript", "Tag: <SUP>    Info: Renders text as a superscript"},
      {"blink (netscape 3.0+)", "Tag: <BLINK>  Info: Makes text blink (Netscape only)"},
      {"marquee (ie 3.0+)", "Tag: <MARQUEE> Info: Scrolls text across the page (Internet Explorer only)"},
      {"big", "Tag: <BIG>    Info: Renders text one size larger"},
      {"small", "Tag: <SMALL>  Info: Renders text one size smaller"},
      {"strong", "Tag: <STRONG> Info: Renders text with strong emphasis"},
      {"paragraph", "Tag: <P>       Info: Inserts a Double Line break and Starts a new paragraph.."},
      {"center", "Tag: <CENTER>  Info: Centers text and images.."},
      {"pre formatted", "Tag: <PRE>     Info: Shows text as typed, in a fixed font.."},
      {"plain text", "Tag: <PLAINTEXT> Info: Shows the rest of the page as plain text.."},
      {"block quote", "Tag: <BLOCKQUOTE> Info: Sets a quotation apart from the text.."},
      {"no line breaks", "Tag: <NOBR>     Info: Turns off line breaking."},
      {"image builder", "Build an image tag with size and alignment.."},
      {"page builder", "Build a new page skeleton step by step.."},
      {"font builder", "Build a font tag from fonts, sizes and colors.."},
      {"color picker", "Pick a color and insert its value.."},
      {"keep on top", "Keep the Tamberly window above all others.."},
      {"comment (<!--)", "Comment out selected text.. Text will not be parsed by browser"},
      {"line break (br)", "Tag: <BR>      Info: Inserts a single line break.."},
      {"horizontal rule (hr)", "Tag: <HR>      Info: Inserts a horizontal rule.."},
      {"> (gt)", "Insert a literal greater then sign.."},
      {"< (lt)", "Insert a literal less then sign.."},
      {" (amp)", "Insert a literal ampersand.."},
      {"\xC2\xA9 (copy)", "Insert a copyright sign.."},
      {"\xC2\xAE (reg)", "Insert a registered trade mark sign.."},
      {"\xC2\xA3 (pound)", "Insert a pound sign.."},
      {"\xC2\xB6 (para)", "Insert a paragraph sign.."},
      {"non-breaking space (nbsp)", "Insert a space that never breaks a line.."},
      {"expand", "Show the folders inside this folder.."},
      {"collapse", "Hide the folders inside this folder.."},
      {"rename", "Rename this item.."},
      {"refresh", "Read the folders and files from disk again.."},
      {"explore", "Open this folder in the file manager.."},
      {"publish", "Upload this web site's files with the publisher.."},
      {"remove base folder", "Removes the base folder from the Project View. The folder is not deleted, just removed.."},
      {"html file", "Create a new HTML file in this folder.."},
      {"folder", "Create a new folder here.."},
      {"base folder", "Add a new base folder to the Project View.."},
      {"save file here", "Saves the current file to this directory.. If the file has not been saved you will be prompted for a name.."},
      {"cancel..", "Cancels the current menu.."},
      {"open in editor", "Open this file in the editor.."},
      {"quickview", "Show a quick view of this file.."},
      {"insert link", "Insert a link to this file at the cursor.."},
      {"view image", "Show this image at its natural size.."},
      {"link to style sheet", "Link this style sheet in the document's head.."},
      {"cancel", "Cancels the current menu.."},
      {"small icons", "Show the files as small icons.."},
      {"list", "Show the files as a list.."},
      {"details", "Show the files with their size, type and dates.."},
      {"by name", "Sort the files by name.."},
      {"by size", "Sort the files by size.."},
      {"by type", "Sort the files by type.."},
      {"by relative path", "Sort the files by their path in the site.."},
      {"new file", "Create a new file in this folder.."},
      {"page builder here..", "Opens the page builder and saves the output file in this folder.."},
  };
  return prompts;
}

std::string Shown(const std::string& caption) {
  std::string text;
  for (char c : caption) {
    if (c == '\t') break;
    if (c != '&') text += c;
  }
  return text;
}

}  // namespace

std::string MenuPromptKey(const std::string& caption) {
  // The entity entries show their references with the semicolon ("> (&&gt;)") that the
  // keys leave out ("> (gt)").
  std::string key = LowerCase(Shown(caption));
  std::erase(key, ';');
  return key;
}

std::string MenuPrompt(const std::string& caption, bool projectMenu) {
  if (caption.empty()) return {};
  std::string key = MenuPromptKey(caption);
  for (const Prompt& p : Prompts())
    if (key == p.key) return projectMenu && p.projectText ? p.projectText : p.text;
  return Shown(caption);
}
