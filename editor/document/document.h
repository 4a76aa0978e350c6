// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/colour_table.h"
#include "editor/document/file_identity.h"
#include "editor/document/line_ends.h"
#include "editor/document/text_model.h"
#include "editor/document/undo_stack.h"
#include "shared/text_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the selection of a view stood, in store offsets: what an undo step gives back.
struct Selection {
  size_t anchor = 0, caret = 0;
};

// A change of the document's text: store bytes [at, at + removed) became `inserted`, and the
// table's entries from change.first on were replaced. `reset`: a whole new text, the undo
// history with it. `appended`: text a page brings in at the end while it is shown, which
// moves no caret.
struct TextEdit {
  size_t at = 0, removed = 0;
  std::string_view inserted;
  std::string_view removedText;  // the bytes removed (empty for `reset`)
  TextModel::Change change;
  bool reset = false;
  bool appended = false;
};

// Told of what happens to a document. Every callback has a default that does nothing.
class DocumentListener {
 public:
  virtual ~DocumentListener() = default;
  virtual void TextEdited(const TextEdit&) {}
  // The colours of store bytes [from, to) changed; the text stayed.
  virtual void ColoursChanged(size_t, size_t) {}
  // Dirty() turned.
  virtual void DirtyChanged(bool) {}
};

// The editor's one document: its text with the colours it is shown in, the undo history,
// and the file it belongs to (path, encoding, line ends, identity on disk). Plain C++.
//
// Two countings of positions: store offsets (TextModel's, one '\n' per line end), used by
// the view and the recovery journal, and the positions the user's commands compute with,
// where every line end is a CR LF and counts two (the editor's SelStart and line indexes).
// Functions taking or giving an int64_t position count the second way.
//
// The document is dirty exactly while its text differs from the saved one by the undo
// history: typing a character and undoing it leaves it clean; colours never count.
class Document {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  void AddListener(DocumentListener* listener);
  void RemoveListener(DocumentListener* listener);

  // ---- the text as a whole

  // Which line ends a text brings: its own (the text of the document's file, each line
  // keeping what it has), or new ones, which a save writes in the document's style.
  enum class Ends { Own, New };
  // A new text (any line ends, any bytes; not valid UTF-8 is read as Windows-1252) in the
  // plain style, with an empty undo history; dirty until marked clean. A large text goes
  // in a slice at a time, with `step` between the slices (to let a window paint).
  void SetText(std::string_view text, const std::function<void()>& step = {}, Ends ends = Ends::New);
  // A new text in store form ('\n' line ends, valid UTF-8) with its runs (over its bytes).
  void SetStoreText(std::string text, const StyleRuns& runs);
  // Adds text at the end in the plain style, without an undo step: a page going in a slice
  // at a time (each cut by SliceEnd).
  void AppendText(std::string_view text, Ends ends = Ends::New);
  static constexpr size_t kSlice = 1 << 20;
  // Room for a text of so many bytes (store form), made at once.
  void Reserve(size_t bytes) { model_.Reserve(bytes); }

  std::string Text() const;  // lines joined by CR LF
  int64_t TextLength() const { return model_.EditorSize(); }
  std::string TextRange(int64_t start, int64_t end) const { return model_.EditorRange(start, end); }
  // The text in store form, as the recovery journal counts it.
  std::string StoreText() const { return model_.Bytes(0, model_.Size()); }
  size_t StoreSize() const { return model_.Size(); }

  // ---- lines and searches (positions with CR LF counting two)

  int LineCount() const { return static_cast<int>(model_.LineCount()); }
  int64_t LineIndex(int line) const;          // first character of a line; -1 beyond the last
  int64_t LineLength(int64_t position) const;  // of the line holding it, without the line end
  std::string GetLine(int line) const;         // the line's text without its line end
  int LineFromChar(int64_t position) const;
  // Finds `text` in [start, end) (end -1: the end of the text); -1 when absent.
  // Without matchCase ASCII letters match either case; a whole word is not preceded or
  // followed by a letter, digit or underscore (any non-ASCII character counts as a letter).
  int64_t Find(const std::string& text, int64_t start, int64_t end, bool wholeWord, bool matchCase) const;
  // Start of the last occurrence of `needle` (a text without line ends) that starts at or
  // after `from` and ends at or before `before`; -1 when there is none. Comment marks and
  // the tags of the format panel are found through the places that hold them, any other
  // text by reading back from `before`.
  int64_t LastPositionOf(std::string_view needle, int64_t before, int64_t from = 0, bool matchCase = true) const;

  int64_t EditorOf(size_t store) const { return model_.EditorOf(store); }
  // Inside a CR LF: the place before it; inside a UTF-8 sequence: its start.
  size_t StoreOf(int64_t position) const { return model_.StoreOf(position); }
  const TextModel& Model() const { return model_; }

  // ---- changes of the text, each one undo step

  // Replaces store bytes [from, to) by `text` (store form). With `runs` (over its bytes) the
  // text takes them, else the style before it. `before` is the selection an undo gives back.
  void Replace(size_t from, size_t to, std::string_view text, UndoStep::Kind kind, Selection before,
               const StyleRuns* runs = nullptr);
  // The whole text replaced by `text` as one change: only the stretch between what both
  // share at their start and at their end is replaced, so colours elsewhere stay.
  void ReplaceWholeText(const std::string& text, Selection before = {});

  bool CanUndo() const { return undo_.CanUndo(); }
  bool CanRedo() const { return undo_.CanRedo(); }
  // What an undo or redo changed: the store bytes [from, to) it brought in (or the place
  // where it took text away) and the selection it gives back; nothing when there was no step.
  struct Restored {
    size_t from = 0, to = 0;
    Selection selection;
  };
  std::optional<Restored> Undo();
  std::optional<Restored> Redo();
  // The caret moved by itself: the next change starts an undo step of its own.
  void BreakUndo() { undo_.Break(); }

  bool Dirty() const { return !undo_.AtSaved(); }
  // Clean: the text as it stands is the saved one (undoing back to here makes it clean
  // again). Dirty: no place in the history is the saved text.
  void SetDirty(bool dirty);

  // ---- colours

  // Style of the character at a position.
  const TextStyle& StyleAtPosition(int64_t position) const { return colours_[model_.StyleOfByte(StoreOf(position))]; }
  const ColourTable& Colours() const { return colours_; }
  uint16_t ColourIndex(const TextStyle& style) { return colours_.IndexOf(style); }
  // Store bytes [from, to) take `runs` (over to - from bytes).
  void SetRuns(size_t from, size_t to, const StyleRuns& runs);
  // Each style of store bytes [from, to) becomes change(style).
  void Restyle(size_t from, size_t to, const std::function<TextStyle(const TextStyle&)>& change);
  // [start, start + length) in one colour (red + 256 green + 65536 blue), bold and italic as told.
  void SetRangeStyle(int64_t start, int64_t length, uint32_t color, bool bold, bool italic);
  // [start, start + length) in the plain style.
  void SetRangePlain(int64_t start, int64_t length);

  // ---- what a view keeps beside each piece of the text (see TextModel::Estimator)

  void SetEstimator(TextModel::Estimator estimator) { model_.SetEstimator(std::move(estimator)); }
  void EstimateAll(bool widths) { model_.EstimateAll(widths); }
  void SetRows(size_t entry, int32_t rows) { model_.SetRows(entry, rows); }
  void SetWidth(size_t entry, int32_t width) { model_.SetWidth(entry, width); }

  // ---- the file (document_file.cpp)

  // NotRegular: a folder, a named pipe or a device stands at the path.
  enum class OpenResult { Opened, Missing, NotRegular, Unreadable };

  // The file's path; empty for an untitled document.
  const std::string& Path() const { return path_; }
  bool Untitled() const { return path_.empty(); }
  TextEncoding Encoding() const { return encoding_; }
  // The style of the file as read or last written; none for a new document.
  std::optional<LineEnds> FileLineEnds() const { return lineEnds_; }
  // The style a save writes new lines in: the file's own, else `forNew`.
  LineEnds SaveLineEnds(LineEnds forNew) const { return lineEnds_.value_or(forNew); }
  const FileIdentity& Identity() const { return identity_; }

  // Reads `path`. Opened: `text` holds the file's text for showing (SetText) and the
  // document belongs to the file; with `asNew` it becomes a new untitled document with that
  // text (as the template gives one). Otherwise nothing changes. `step` runs now and then
  // while a large file is read; the document changes only after the last one.
  OpenResult Open(const std::string& path, std::string& text, bool asNew = false,
                  const std::function<void()>& step = {});
  // A new untitled document: no file, UTF-8, line ends as the option for new files says.
  // The text is left to SetText.
  void New();

  // The bytes a save writes, handed to `each` a piece at a time (false from it stops them;
  // the result is then false): the text in the file's encoding, each line with its own line
  // end (new ones in SaveLineEnds(forNew)), and a line end after the last line when the
  // file's last line had one. Nothing is copied whole: the pieces come from the text as
  // it lies.
  bool WriteTo(LineEnds forNew, const std::function<bool(std::string_view)>& each) const;
  // Writes the text to `path`, the document's own file when empty, safely (an old file
  // stays whole until the new one is). On success the document belongs to that file and is
  // clean; on failure nothing changes and `*error` tells why (an errno value).
  bool Save(LineEnds forNew, const std::string& path = {}, int* error = nullptr);

  // The file on disk against what the document last read or wrote.
  DiskChange CheckDisk() const;
  // The same, but each state of the disk is told once (a question at every activation of
  // the window would be a nuisance); None once told.
  DiskChange TakeDiskNews();

  // The program itself moved or renamed `from` (a file or a folder) to `to`: a document at
  // or below `from` moves with it. True when it did.
  bool FollowMove(const std::string& from, const std::string& to);

 private:
  void Belong(const std::string& path);
  void Reset(std::string storeText, const StyleRuns* runs, const LineEndKinds* ends);
  void ApplyStep(UndoStep& step, bool undo);
  void TellEdit(const TextEdit& edit);
  void TellDirty();

  TextModel model_;
  UndoStack undo_;
  ColourTable colours_;
  std::vector<DocumentListener*> listeners_;
  bool toldDirty_ = false;

  std::string path_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::optional<LineEnds> lineEnds_;
  // Whether the file's last line ends with a line end (a new document's gets one).
  bool endsWithLineEnd_ = true;
  FileIdentity identity_;
  FileIdentity told_;
};
