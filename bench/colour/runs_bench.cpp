// SPDX-License-Identifier: GPL-3.0-or-later
// The engine into the runs sink, the RTF at each scan level, and the machine's own limits
// over the same buffer: a plain byte loop counting "<" and memcpy. MB/s of input.
#include "bench_data.h"

#include "editor/colour/color_code.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>

namespace {

void Report(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Runs that are looked at and dropped: the engine's own cost, without any sink's.
class CountingSink : public ColourSink {
 public:
  void Take(const ColourRunBatch& batch) override { runs += batch.count; }
  size_t runs = 0;
};

void Runs(benchmark::State& state, const std::string& text, ScanLevel level) {
  ColorScheme scheme = DefaultColorScheme();
  std::vector<ColourRun> runs;
  for (auto _ : state) {
    runs.clear();
    ColourRunsSink sink(runs);
    ColourText(text, scheme, sink, nullptr, level);
    benchmark::DoNotOptimize(runs.data());
  }
  Report(state, text);
}

void EngineOnly(benchmark::State& state, const std::string& text) {
  ColorScheme scheme = DefaultColorScheme();
  CountingSink sink;
  for (auto _ : state) ColourText(text, scheme, sink);
  benchmark::DoNotOptimize(sink.runs);
  Report(state, text);
}

void Rtf(benchmark::State& state, const std::string& text, ScanLevel level) {
  ColorScheme scheme = DefaultColorScheme();
  std::string out;
  for (auto _ : state) {  // the string's memory is used again, as the editor's is
    RtfColourSink sink(scheme, ColorCodeOptions{}, out, text.size(), level);
    ColourText(text, scheme, sink, nullptr, level);
    sink.Close();
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, text);
}

// The RTF handed on in pieces (as a streamed display takes it): the pieces stay in the
// cache, and what is measured is the writing without the memory traffic of a whole copy.
void RtfPieces(benchmark::State& state, const std::string& text) {
  ColorScheme scheme = DefaultColorScheme();
  size_t bytes = 0;
  const std::function<void(std::string_view)> write = [&bytes](std::string_view piece) { bytes += piece.size(); };
  for (auto _ : state) ColorCodeText(text, scheme, ColorCodeOptions{}, nullptr, write);
  benchmark::DoNotOptimize(bytes);
  Report(state, text);
}

void CountAngles(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    size_t count = 0;
    for (char c : text) count += c == '<';
    benchmark::DoNotOptimize(count);
  }
  Report(state, text);
}

void Copy(benchmark::State& state, const std::string& text) {
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  Report(state, text);
}

// Registered before main: the scan levels this CPU has decide which benchmarks there are.
const bool kRegistered = [] {
  const std::string& real = RealHtml();
  struct Level {
    const char* name;
    ScanLevel level;
  } const levels[] = {{"Avx2", ScanLevel::Avx2}, {"Sse2", ScanLevel::Sse2}, {"Scalar", ScanLevel::Scalar}};
  auto add = [](const std::string& name, auto fn) {
    benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
  };
  add("Limit/ByteLoopCountingLt", [&](benchmark::State& s) { CountAngles(s, real); });
  add("Limit/Memcpy", [&](benchmark::State& s) { Copy(s, real); });
  add("Real/EngineOnly", [&](benchmark::State& s) { EngineOnly(s, real); });
  add("Real/RtfPieces", [&](benchmark::State& s) { RtfPieces(s, real); });
  for (const Level& level : levels) {
    if (!ScanLevelAvailable(level.level)) continue;
    add(std::string("Real/RunsSink/") + level.name, [&real, level](benchmark::State& s) { Runs(s, real, level.level); });
    add(std::string("Real/RtfSink/") + level.name, [&real, level](benchmark::State& s) { Rtf(s, real, level.level); });
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
