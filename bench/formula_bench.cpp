#include "core/astro/formula.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

// One normal evaluation of a typical Delta-T formula (the text is read
// afresh every time).
void BM_FormulaEvaluate(benchmark::State& state) {
  astro::Formula formula;
  formula.SetFormulaString("4.5+51.63*t+4.13*t^2");
  formula.Evaluate(true);  // declares t
  double t = 0.5;
  for (auto _ : state) {
    formula.SetVariable("t", t);
    benchmark::DoNotOptimize(formula.Evaluate(false));
    t += 1e-9;
  }
}
BENCHMARK(BM_FormulaEvaluate);

// The check the settings dialog applies to the typed text.
void BM_CheckFormulaText(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::CheckFormulaText("4.5+51.63*t+4.13*t^2"));
  }
}
BENCHMARK(BM_CheckFormulaText);

// Worst case of a loose check evaluation: the longest text evaluated, made
// of distinct names, each declared after a walk of the list.
void BM_CheckEvaluationManyNames(benchmark::State& state) {
  constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string names;
  for (char a : kChars) {
    for (char b : kChars) {
      for (char c : kChars) {
        if (names.size() + 5 > astro::Formula::kMaxTextLength) break;
        if (!names.empty()) names += '+';
        names += {'x', a, b, c};
      }
    }
  }
  astro::Formula formula;
  for (auto _ : state) {
    formula.SetFormulaText(names);
    benchmark::DoNotOptimize(formula.Evaluate(true));
  }
}
BENCHMARK(BM_CheckEvaluationManyNames)->Unit(benchmark::kMillisecond);

}  // namespace
