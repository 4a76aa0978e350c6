// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_code.h"
#include "editor/colour/color_options.h"
#include "editor/colour/color_scheme.h"
#include "editor/document/document.h"

#include <functional>
#include <string>
#include <string_view>

class RichEdit;

// What the colouring needs from the main window:
//
//   ColourSettings / SetColourSettings  the "fontname", "fontsize" and "ColorText"
//                                       settings (Settings of the editor); the set is
//                                       called only by ApplyColorOptions.
//   Scheme                              the editor's one ColorScheme (loaded with
//                                       LoadColorScheme at the first activation, saved
//                                       with SaveColorScheme at exit).
//   ShowStatus                          status panel 1's text, repainted at once
//                                       (e.g. statusBar()->repaint()).
//   ShowProgressBar                     the progress bar at status panel 1's right edge
//                                       (top = status bar top + 2, left = panel 1's
//                                       width + 3): its value 0-100 and whether it is
//                                       visible, repainted at once.
//
// Progress comes only from texts over 1000 characters: ShowStatus("Syntax Color Coding
// (0%)") with ShowProgressBar(0, true) for each chunk cut off, then the percentages
// after each chunk, then ShowProgressBar(0, false) and ShowStatus("Done.."). The
// colouring never lets events run meanwhile (a 10 MB document takes a few tenths of a
// second), so nothing typed during a recolour can be overwritten by its result; the
// host should repaint without processing input.
//
// Colours are never a change of the text: the document's modified flag and its undo
// history stay as they are through every operation here.
class ColouringHost {
 public:
  virtual ~ColouringHost() = default;
  virtual ColorCodeOptions ColourSettings() const = 0;
  virtual void SetColourSettings(const ColorCodeOptions& settings) = 0;
  virtual ColorScheme& Scheme() = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void ShowProgressBar(int value, bool visible) = 0;
};

// The editor operations of the colouring, on the document and its view, the editor control
// `Rich`. The engine's runs go straight onto the document's colours (DocumentColourSink).
// It holds ColorActive (copy it from the "ColorText" setting when the settings are applied)
// and PendingLine (the one line shown plain while it is edited; -1 for none, which it is at
// construction, i.e. at the first activation).
//
// What is recoloured per key is bounded by a window around the caret: a line longer than
// kLongLine bytes is not made plain and coloured again as a whole, only its part around the
// caret (from a tag's start at least kPartReach bytes before the caret to the next tag's start
// as far after it, a comment it cuts included). That part is then what "the caret's line is
// the PendingLine" asks about.
class EditorColouring {
 public:
  static constexpr int64_t kLongLine = 8192;
  static constexpr int64_t kPartReach = 2048;

  EditorColouring(Document& document, RichEdit& view, ColouringHost& host);

  bool ColorActive() const { return colorActive_; }
  void SetColorActive(bool on) { colorActive_ = on; }
  int PendingLine() const { return pending_.line; }
  // The whole line becomes the PendingLine (-1: none); its display is not changed.
  void SetPendingLine(int line);
  // The caret's line (its part around the caret, for a long line) becomes pending, its
  // display unchanged: Enter makes it pending to colour it before it is split.
  void PendCaretLine();
  // True when the caret is on the PendingLine (in its pending part, for a long line).
  bool CaretOnPending() const;

  // The engine's RTF with the host's settings, scheme and progress display.
  std::string ColorCodeText(std::string_view text);

  // `text` shown as the whole content: coloured (when `coloured` and the "ColorText"
  // setting is on) or plain, its line ends as `ends` says (Document::SetText). It arrives
  // plain at once and takes its colours piece by piece as the engine makes them, with
  // progress shown and the window painting between the pieces (nothing else runs: keys,
  // mouse and a close request wait). The control reports the change; nothing is pending
  // afterwards.
  void ShowDocument(std::string_view text, bool coloured, Document::Ends ends = Document::Ends::New);
  // The whole text coloured again as ShowDocument colours it, without changing a character
  // or the undo history: only the colours are laid over the text.
  void ColourInPlace();
  // The whole content coloured again from its plain text: coloured when ColorActive, else
  // plain in the editor font. No character and no step of the undo history changes.
  void RecolorDocument();
  // "&Sytax Re-Color": the whole document coloured again, keeping the selection and the
  // view, with the wait cursor meanwhile.
  void SyntaxRecolor();
  // The PendingLine coloured again in place; PendingLine becomes -1. Inside an unclosed
  // comment the line stays as it is.
  void RecolorLine();
  // Replaces the selection by `text`; the caret ends after it. Text with a CR LF arrives
  // coloured without scrolling the view; one line is inserted plain and its line becomes
  // pending; inside an unclosed comment it takes the comment's style and nothing is pending.
  void InsertText(const std::string& text);
  // The caret's line in the normal colour without bold and italics; it becomes the
  // PendingLine. The selection and (with holdView) the topmost visible line stay.
  void PlainCaretLine(bool holdView);
  // The control's undo and redo; the text they bring back is coloured again (the lines it
  // touches, or their parts around it in long lines).
  void Undo();
  void Redo();

  // The options dialog's "&OK"/"&Apply": font name and size and the "Enable Color
  // Codes" state go to the settings, the working copy into the scheme, ColorActive
  // follows the check box, and the document is recoloured, keeping the selection and the
  // view.
  void ApplyColorOptions(const ColorOptionsModel& working, const std::string& fontName, int fontSize,
                         bool enableColorCodes);

 private:
  struct Pending {
    int line = -1;
    bool part = false;         // only [start, end) of a long line
    int64_t start = 0, end = 0;
    int64_t lineLength = 0;    // when it became pending: what typing added since widens it
  };
  // The range of the text around [from, to) that is coloured on its own: whole lines, and in
  // a long line the part around it.
  std::pair<int64_t, int64_t> ColouredRange(int64_t from, int64_t to) const;
  std::pair<int64_t, int64_t> PendingRange() const;
  // Undo (or redo) in the control, and the text it brought back coloured.
  void Restore(bool undo);
  // Colours [from, to) of the text on its own, without changing a character. Texts over
  // 1000 characters show progress when `progress`.
  void RecolourRange(int64_t from, int64_t to, bool progress);
  // ShowDocument's work, with `step` between its pieces; `inPlace`: the text is in the
  // document already, only the colours go on.
  void ShowOrColour(std::string_view text, bool coloured, bool inPlace, Document::Ends ends);
  void ShowPieces(std::string_view text, bool coloured, const std::function<void()>& step, bool inPlace,
                  Document::Ends ends);
  // Runs `showAgain` (the document shown anew from its own text) keeping the selection and
  // the view.
  void KeepingSelection(const std::function<void()>& showAgain);
  ColorProgress Progress(const std::function<void()>& step);

  Document& doc_;
  RichEdit& rich_;
  ColouringHost& host_;
  bool colorActive_ = true;
  Pending pending_;
  unsigned shown_ = 0;  // documents ShowDocument began to show
};
