// SPDX-License-Identifier: GPL-3.0-or-later
// Colour engine throughput in MB/s of input, one thread.
#include "bench_data.h"

#include "editor/colour/color_code.h"

#include <benchmark/benchmark.h>

namespace {

// Colours one text per iteration and reports the input bytes handled. With reuseOutput the string
// outlives the passes, so the memory it has grown to can serve the next one; without it each pass
// makes and frees its own string, and that cost is part of the figure. Scheme and options are
// built before the loop and stay out of the time.
void Colour(benchmark::State& state, const std::string& text, bool reuseOutput) {
  ColorScheme scheme = DefaultColorScheme();
  ColorCodeOptions options;
  std::string out;
  for (auto _ : state) {
    if (reuseOutput) {
      ColorCodeText(text, scheme, options, nullptr, out);
      // Marks the result as used, so the compiler may not drop the work that made it.
      benchmark::DoNotOptimize(out.data());
    } else {
      std::string rtf = ColorCodeText(text, scheme, options);
      benchmark::DoNotOptimize(rtf.data());
    }
  }
  // Widened to 64 bits before multiplying: the product of passes and bytes soon outgrows 32 bits.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  // Decimal megabytes: the 16u << 20 bytes asked for in Dense() are about 16.8 here.
  state.counters["input_MB"] = static_cast<double>(text.size()) / 1e6;
}

// Built on the first call and kept for the later ones. That call is evaluated as an argument of
// Colour, before its timed loop starts.
const std::string& Dense() {
  static const std::string text = DenseHtml(16u << 20);
  return text;
}
const std::string& Big() {
  static const std::string text = RealHtmlOfSize(20u << 20);
  return text;
}

void RealFresh(benchmark::State& s) { Colour(s, RealHtml(), false); }
void RealReused(benchmark::State& s) { Colour(s, RealHtml(), true); }
void DenseFresh(benchmark::State& s) { Colour(s, Dense(), false); }
void DenseReused(benchmark::State& s) { Colour(s, Dense(), true); }
void Big20MBFresh(benchmark::State& s) { Colour(s, Big(), false); }
void Big20MBReused(benchmark::State& s) { Colour(s, Big(), true); }

// The hard shapes at 0.25, 1 and 2 MB: the time per byte must not grow with the size.
void Shape(benchmark::State& state, const HardShape& shape) {
  // The argument counts KiB: 256 << 10 asks for 262,144 bytes.
  std::string text = shape.make(static_cast<size_t>(state.range(0)) << 10);
  Colour(state, text, true);
}

void RegisterShapes() {
  for (const HardShape& shape : HardShapes())
    benchmark::RegisterBenchmark((std::string("Shape/") + shape.name).c_str(), Shape, shape)
        ->Arg(256)
        ->Arg(1024)
        ->Arg(2048)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(RealFresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RealReused)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DenseFresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DenseReused)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Big20MBFresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Big20MBReused)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
  // The shapes must be registered before the run below, which covers only benchmarks already known
  // to the library.
  RegisterShapes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
