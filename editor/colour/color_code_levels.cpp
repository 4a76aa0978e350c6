// SPDX-License-Identifier: GPL-3.0-or-later
// The engine at each scan level: its .inc files compiled three times, the AVX2 copy for
// CPUs that have it, chosen at run time.
#include "editor/colour/color_marking.h"

#include "shared/string_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Compiles the same engine source into separate namespaces, one per instruction set, and picks
// among them while the program runs. The CPU is asked once and the answer caps each later request,
// so a caller may name a level the machine lacks and still get an engine that runs. Builds without
// SSE2 hold the scalar engine alone.
#define TAMBERLY_X86 1
#endif

namespace colour_scalar {
#define TAMBERLY_SCAN 0
#include "editor/colour/color_code_scan.inc"
#include "editor/colour/color_code_engine.inc"
#include "editor/colour/color_code_write.inc"
#undef TAMBERLY_SCAN
}  // namespace colour_scalar

#if defined(TAMBERLY_X86) && defined(__SSE2__)
namespace colour_sse2 {
#define TAMBERLY_SCAN 1
#include "editor/colour/color_code_scan.inc"
#include "editor/colour/color_code_engine.inc"
#include "editor/colour/color_code_write.inc"
#undef TAMBERLY_SCAN
}  // namespace colour_sse2

#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
#endif
namespace colour_avx2 {
// The target options cover just the functions between push and pop. Headers the .inc files need
// belong at the top of the file: included here, their declarations would land inside this
// namespace and be built for AVX2.
#define TAMBERLY_SCAN 2
#include "editor/colour/color_code_scan.inc"
#include "editor/colour/color_code_engine.inc"
#include "editor/colour/color_code_write.inc"
#undef TAMBERLY_SCAN
}  // namespace colour_avx2
#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
// Set only where both vector namespaces exist, so the functions below name them only then.
#define TAMBERLY_VECTOR_LEVELS 1
#endif

ScanLevel BestScanLevel() {
  static const ScanLevel best = [] {
#ifdef TAMBERLY_VECTOR_LEVELS
    // Needed in case the level is asked for during static initialisation, before the CPU data has
    // been filled in.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") ? ScanLevel::Avx2 : ScanLevel::Sse2;
#else
    return ScanLevel::Scalar;
#endif
  }();
  return best;
}

// Relies on the levels being declared in rising order, Scalar, Sse2, Avx2, as does the min in
// EngineAt.
bool ScanLevelAvailable(ScanLevel level) { return level <= BestScanLevel(); }

const EngineLevel& EngineAt(ScanLevel level) {
  static const EngineLevel scalar{colour_scalar::Mark, colour_scalar::WriteRtf, colour_scalar::CountTags};
#ifdef TAMBERLY_VECTOR_LEVELS
  static const EngineLevel sse2{colour_sse2::Mark, colour_sse2::WriteRtf, colour_sse2::CountTags};
  static const EngineLevel avx2{colour_avx2::Mark, colour_avx2::WriteRtf, colour_avx2::CountTags};
  // A request for Avx2 on a CPU with only SSE2 becomes Sse2 here. The tables are static, so the
  // returned reference stays valid.
  switch (std::min(level, BestScanLevel())) {
    case ScanLevel::Avx2: return avx2;
    case ScanLevel::Sse2: return sse2;
    case ScanLevel::Scalar: break;
  }
#else
  (void)level;
#endif
  return scalar;
}
