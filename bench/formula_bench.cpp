#include "astro/formula.h"

#include <benchmark/benchmark.h>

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

}  // namespace
