// SPDX-License-Identifier: GPL-3.0-or-later
// The editor control with the colouring on the offscreen platform: showing a big
// coloured document, and the cost of a typed character on a small and a big one.
#include "bench_data.h"

#include "editor/colour/editor_colouring.h"
#include "editor/document/typing_aids.h"
#include "editor/view/rich_edit.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

class Host : public ColouringHost {
 public:
  ColorCodeOptions ColourSettings() const override { return {}; }
  void SetColourSettings(const ColorCodeOptions&) override {}
  ColorScheme& Scheme() override { return scheme_; }
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(int, bool) override {}

 private:
  ColorScheme scheme_ = DefaultColorScheme();
};

struct Editor {
  Document doc;
  RichEdit rich{doc};
  Host host;
  EditorColouring colouring{doc, rich, host};
  int64_t statusLine = 0;

  Editor() {
    rich.resize(900, 650);
    rich.show();
    // What MainWindow's selection-change handler reads for its status panels.
    QObject::connect(&rich, &RichEdit::SelChange, [this] { statusLine = rich.CaretLine() + rich.SelStart(); });
    QApplication::processEvents();
  }
  void Key(Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&rich, &press);
  }
  // One typed character as the editor handles it: the line goes plain on its first
  // key, then the character, then the repaint.
  void TypeChar(QChar c) {
    if (!colouring.CaretOnPending() && !CaretInComment(doc, rich.SelStart())) colouring.PlainCaretLine(false);
    Key(Qt::Key_X, QString(c));
    QApplication::processEvents();  // paints what the key changed
  }
  // The caret leaves the line: key up sees another line and recolours the one left.
  void LeaveLine(Qt::Key key) {
    Key(key);
    if (colouring.PendingLine() != -1 && !colouring.CaretOnPending()) colouring.RecolorLine();
    QApplication::processEvents();
  }
};

// The 10 MB document repeats the 10 KB one, so that the lines around the caret are
// the same and only the size differs.
int LinesPerCopy() {
  static const int lines = [] {
    Document probe;
    probe.SetText(RealHtmlOfSize(10u << 10));
    return probe.LineCount() - 1;  // the text ends with a line end
  }();
  return lines;
}

// The same line of the 10 KB text in both documents: in the middle copy of the big one.
int MiddleLine(const Document& doc) {
  int perCopy = LinesPerCopy();
  return (doc.LineCount() / perCopy / 2) * perCopy + perCopy / 2;
}

const std::string& Document(size_t size) {
  static const std::string small = RealHtmlOfSize(10u << 10), big = [] {
    std::string text;
    while (text.size() < (10u << 20)) text += small;
    return text;
  }();
  return size < (1u << 20) ? small : big;
}

// The TextRTF property: the engine's whole RTF read back into the control.
void InstallAndFirstPaint(benchmark::State& state) {
  static const std::string text = RealHtmlOfSize(10u << 20);
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<Editor>();
    state.ResumeTiming();
    editor->rich.SetTextRtf(editor->colouring.ColorCodeText(text));
    editor->rich.viewport()->repaint();
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
}

// What the editor does when it opens a page: the text goes in as the engine's runs colour it.
void ShowDocumentAndFirstPaint(benchmark::State& state) {
  static const std::string text = RealHtmlOfSize(10u << 20);
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<Editor>();
    state.ResumeTiming();
    editor->colouring.ShowDocument(text, true);
    editor->rich.viewport()->repaint();
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
}

// Typing one character into a line that is already pending, then erasing it.
void TypeOnPendingLine(benchmark::State& state) {
  Editor editor;
  const std::string& text = Document(static_cast<size_t>(state.range(0)));
  editor.rich.SetTextRtf(editor.colouring.ColorCodeText(text));
  int middle = MiddleLine(editor.doc);
  editor.rich.SetSelStart(editor.rich.document().LineIndex(middle) + editor.rich.document().LineLength(editor.rich.document().LineIndex(middle)) / 2);
  editor.rich.ensureCursorVisible();
  editor.TypeChar('x');
  for (auto _ : state) {
    editor.TypeChar('x');
    editor.Key(Qt::Key_Backspace);
    QApplication::processEvents();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2);
}

// The whole cycle of a key on a new line: the line goes plain, the character, the
// selection change, the caret moving down (recolouring the line left) and back up.
void TypeAndLeaveLine(benchmark::State& state) {
  Editor editor;
  const std::string& text = Document(static_cast<size_t>(state.range(0)));
  editor.rich.SetTextRtf(editor.colouring.ColorCodeText(text));
  int middle = MiddleLine(editor.doc);
  editor.rich.SetSelStart(editor.rich.document().LineIndex(middle));
  editor.rich.ensureCursorVisible();
  for (auto _ : state) {
    editor.TypeChar('x');
    editor.LeaveLine(Qt::Key_Down);
    editor.LeaveLine(Qt::Key_Up);
  }
}

}  // namespace

BENCHMARK(InstallAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ShowDocumentAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TypeOnPendingLine)->Arg(10 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeAndLeaveLine)->Arg(10 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
