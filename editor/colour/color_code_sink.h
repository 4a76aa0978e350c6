// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_scheme.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ColorCodeOptions;

// What the colour engine reports: runs of the text, each shown in one class, handed to a
// sink. One sink writes the RTF document the editor has always installed; another keeps
// the runs for a view that colours its text directly.

// The class a run is shown in: the scheme's six, and Plain, the normal colour without
// bold or italics, in which an attribute's "=" has always been shown.
enum class RunClass : uint8_t { Normal, Comment, Tag, Value, Param, Error, Plain };
inline constexpr int kRunClassCount = 7;

// A run: its start (byte offset into the text) and its class, in eight bytes. It lasts
// to the next run's start.
class ColourRun {
 public:
  constexpr ColourRun() = default;
  constexpr ColourRun(size_t start, RunClass cls)
      : bits_(static_cast<uint64_t>(start) << 8 | static_cast<uint8_t>(cls)) {}
  // The start shifted left by 8, or'ed with the class.
  static constexpr ColourRun FromBits(uint64_t bits) {
    ColourRun run;
    run.bits_ = bits;
    return run;
  }
  constexpr size_t Start() const { return static_cast<size_t>(bits_ >> 8); }
  constexpr RunClass Class() const { return static_cast<RunClass>(bits_ & 0xFF); }
  bool operator==(const ColourRun&) const = default;

 private:
  uint64_t bits_ = 0;
};

// Runs of a text in order, as the engine hands them over: run i covers
// [runs[i].Start(), runs[i].Start() + Length(i)), the last one up to `end`, where the
// next batch begins (or the text ends). The first run of a text starts at 0 in Normal;
// together the batches cover the text exactly, without gap or overlap. A run may be
// empty and may repeat the class before it: each one is a class switch the RTF writes.
struct ColourRunBatch {
  std::string_view text;  // the whole text being coloured
  const ColourRun* runs;
  size_t count;
  size_t end;
  size_t Length(size_t i) const { return (i + 1 < count ? runs[i + 1].Start() : end) - runs[i].Start(); }
};

class ColourSink {
 public:
  virtual ~ColourSink() = default;
  virtual void Take(const ColourRunBatch& batch) = 0;
};

// Which vector instructions the engine's scans use. Every level gives the same runs;
// BestScanLevel is the widest this CPU has (AVX2 when present, SSE2 on any amd64, the
// portable scalar code elsewhere).
enum class ScanLevel { Scalar, Sse2, Avx2 };
ScanLevel BestScanLevel();
bool ScanLevelAvailable(ScanLevel level);

// Keeps the runs as the view needs them: no empty runs, no two neighbours of one class,
// the first at 0 (for a text that is not empty), appended to `runs`.
class ColourRunsSink : public ColourSink {
 public:
  explicit ColourRunsSink(std::vector<ColourRun>& runs) : runs_(runs) {}
  void Take(const ColourRunBatch& batch) override;

 private:
  std::vector<ColourRun>& runs_;
};

// How a run's class looks in a scheme: its colour and whether it is bold and italic.
struct RunLook {
  int32_t color = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const RunLook&) const = default;
};
RunLook LookOfRun(const ColorScheme& scheme, RunClass cls);

// Writes the RTF document of the runs: the head (font table, colour table, normal class)
// at once, then each run's class switch and its text (RTF's special characters escaped,
// each LF as "\par "), and Close() writes the end. Into `out`, whose memory is used again;
// or, after SetWriter, handed to `writer` a piece at a time (about `pieceSize` bytes, each
// piece after the first starting with the class switch before a "<"), reusing one buffer.
// `reserve`: the room to take at once (the whole document's likely size, or a piece's).
class RtfColourSink : public ColourSink {
 public:
  RtfColourSink(const ColorScheme& scheme, const ColorCodeOptions& options, std::string& out, size_t reserve,
                ScanLevel level = BestScanLevel());
  ~RtfColourSink() override;
  RtfColourSink(const RtfColourSink&) = delete;
  RtfColourSink& operator=(const RtfColourSink&) = delete;

  void SetWriter(const std::function<void(std::string_view)>* writer, size_t pieceSize);
  void Take(const ColourRunBatch& batch) override;
  // Ends the document: `out` then holds all of it (or, with a writer, the writer has had it).
  void Close();

  struct State;  // the writing state, shared with the vectorised writers

 private:
  std::unique_ptr<State> state_;
};
