#pragma once
#include "editor/colour/color_code.h"
#include "editor/colour/color_options.h"
#include "editor/colour/color_scheme.h"

#include <string>
#include <string_view>

class RichEdit;

// What the colouring needs from the main window. MainWindow implements it:
//
//   ColourSettings / SetColourSettings  the "fontname", "fontsize" and "ColorText"
//                                       settings (Settings of the editor); the set is
//                                       called only by ApplyColorOptions.
//   Scheme                              the editor's one ColorScheme (loaded with
//                                       LoadColorScheme at the first activation, saved
//                                       with SaveColorScheme at exit).
//   DocumentDirty / SetDocumentDirty    the document's modified flag; RecolorLine and
//                                       SyntaxRecolor put it back after their change,
//                                       which the control reports through Changed.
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
class ColouringHost {
 public:
  virtual ~ColouringHost() = default;
  virtual ColorCodeOptions ColourSettings() const = 0;
  virtual void SetColourSettings(const ColorCodeOptions& settings) = 0;
  virtual ColorScheme& Scheme() = 0;
  virtual bool DocumentDirty() const = 0;
  virtual void SetDocumentDirty(bool dirty) = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void ShowProgressBar(int value, bool visible) = 0;
};

// The editor operations of the colouring, on the editor control `Rich`: it holds
// ColorActive (copy it from the "ColorText" setting when the settings are applied) and
// PendingLine (the one line shown plain while it is edited; -1 for none, which it is at
// construction, i.e. at the first activation).
class EditorColouring {
 public:
  EditorColouring(RichEdit& rich, ColouringHost& host);

  bool ColorActive() const { return colorActive_; }
  void SetColorActive(bool on) { colorActive_ = on; }
  int PendingLine() const { return pendingLine_; }
  void SetPendingLine(int line) { pendingLine_ = line; }

  // The engine with the host's settings, scheme and progress display.
  std::string ColorCodeText(std::string_view text);

  // The whole content rebuilt from its plain text: coloured when ColorActive, else
  // plain in the editor font. The control reports the change (the document becomes dirty).
  void RecolorDocument();
  // "&Sytax Re-Color": the whole document coloured again, keeping the selection, the
  // view and the modified flag, with the wait cursor meanwhile.
  void SyntaxRecolor();
  // The PendingLine coloured again in place; PendingLine becomes -1. The modified flag
  // stays as it was. Inside an unclosed comment the line stays as it is.
  void RecolorLine();
  // Replaces the selection by `text`; the caret ends after it. Text with a CR LF arrives
  // coloured without scrolling the view; one line is inserted plain and its line becomes
  // pending; inside an unclosed comment it takes the comment's style and nothing is pending.
  void InsertText(const std::string& text);
  // True when the text before the caret holds a "<!--" after which no "-->" starts.
  bool CaretInComment() const;
  // The caret's line in the normal colour without bold and italics; it becomes the
  // PendingLine. The selection and (with holdView) the topmost visible line stay.
  void PlainCaretLine(bool holdView);

  // The options dialog's "&OK"/"&Apply": font name and size and the "Enable Color
  // Codes" state go to the settings, the working copy into the scheme, ColorActive
  // follows the check box, and the document is recoloured.
  void ApplyColorOptions(const ColorOptionsModel& working, const std::string& fontName, int fontSize,
                         bool enableColorCodes);

 private:
  RichEdit& rich_;
  ColouringHost& host_;
  bool colorActive_ = true;
  int pendingLine_ = -1;
};
