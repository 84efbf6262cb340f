// The calculation core's figures, side by side with the standard library on the same inputs.
#include "calc/Expression.h"
#include "calc/NumberText.h"
#include "calc/Ring.h"
#include "calc/RingTable.h"
#include "calc/WheelDivisions.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

using namespace corvanel;

namespace {

// The 66 results of a few typical presses.
std::vector<double> ResultValues() {
    // Each x gives two values a division, one from its fraction and one from its complement: with
    // 33 divisions that is 66 values an x, 396 in all.
    std::vector<double> values;
    for (double x : {1.0, 360.0, 12345.678, 0.5, -2.75, 98765432.1}) {
        for (const WheelDivision& d : WheelDivisions) {
            values.push_back(RaisedValue(x, d.fraction));
            values.push_back(ShareValue(x, d.complement));
        }
    }
    return values;
}

const std::vector<double> Values = ResultValues();

const std::vector<std::string> Texts = {"1",         "360",        "12345.678", "0.5",
                                        "-2.75",     "98765432.1", "1e-3",      "3.14159265358979",
                                        "1234567.5", "42"};

void BM_FormatResult(benchmark::State& state) {
    const NumberLocale locale;
    for (auto _ : state)
        for (double v : Values)
            benchmark::DoNotOptimize(FormatResult(v, locale));
    // Counts numbers, not passes over the list, so the rate compares directly with that of
    // BM_Snprintf3f.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values.size()));
}

void BM_Snprintf3f(benchmark::State& state) {
    // The longest double needs 315 bytes here: a sign, 309 digits, the point, 3 decimals and the
    // closing zero. So n stays below the size and the string below never reads past buf.
    char buf[400];
    for (auto _ : state) {
        for (double v : Values) {
            const int n = std::snprintf(buf, sizeof buf, "%.3f", v);
            benchmark::DoNotOptimize(std::string(buf, static_cast<std::size_t>(n)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values.size()));
}

void BM_ParseNumber(benchmark::State& state) {
    const NumberLocale locale;
    for (auto _ : state)
        for (const std::string& t : Texts)
            benchmark::DoNotOptimize(ParseNumber(t, locale));
    // An iteration parses ten texts, so 100 iterations count as 1,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts.size()));
}

void BM_FromChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& t : Texts) {
            // from_chars leaves v untouched when it fails, so each text starts from a known value.
            double v = 0;
            benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v));
            // Keeps the parsed number in use; the line before holds only the end pointer and the
            // error code.
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts.size()));
}

// A press's value: reading both inputs, the 66 results and their texts.
void BM_Calculate(benchmark::State& state) {
    const NumberLocale locale;
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate("12345.678", "360", locale));
}

// A press whose X is arithmetic of the most numbers an input may hold: a thousand decimals
// of every operator, as a user writes them, with parentheses ("(12.5+3.25)*1.5-..."). The
// plain press (BM_Calculate) is the kinder case beside it.
std::string ThousandNumbers() {
    std::string text;
    const char* operators[] = {"+", "-", "*", "/"};
    for (int n = 0; n < MostNumbers; ++n) {
        if (n > 0)
            text += operators[n % 4];
        if (n % 10 == 0)
            text += "(";
        text += std::to_string(n % 97 + 1) + "." + std::to_string(n % 13 + 1);
        if (n % 10 == 9)
            text += ")";
    }
    return text;
}

void BM_CalculateThousandNumbers(benchmark::State& state) {
    const NumberLocale locale;
    const std::string x = ThousandNumbers();
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(x, "360", locale));
}

// Copying a ring: the tab-separated text and the HTML table the clipboard takes.
void BM_CopyRing(benchmark::State& state) {
    const NumberLocale locale;
    // Computed once, outside the timed loop. std::get throws if Calculate refuses, so both texts
    // must stay acceptable numbers.
    const Ring ring = std::get<Ring>(Calculate("12345.678", "360", locale));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RingAsTabs(ring));
        benchmark::DoNotOptimize(RingAsHtml(ring));
    }
}

} // namespace

BENCHMARK(BM_FormatResult);
BENCHMARK(BM_Snprintf3f);
BENCHMARK(BM_ParseNumber);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_Calculate);
BENCHMARK(BM_CalculateThousandNumbers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyRing);

BENCHMARK_MAIN();
