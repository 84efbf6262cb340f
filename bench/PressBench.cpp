// One press of 计算 in the real window, from the click to the 66 new texts painted and flushed
// to the screen (and, as a second row, a press that changes X alone), and the copy and the save
// of its ring. Run it on a real display server (Xvfb):
// bench/run_benchmarks.sh does.
#include "bench/BenchWindow.h"
#include "ui/history/HistoryModel.h"
#include "ui/takeout/WindowActions.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A press as the user makes one: both inputs new, so that all 66 output boxes get new texts and
// are repainted, timed from the click to the last of them painted and flushed. With onlyX, the
// kinder case of a new X alone (33 new texts).
void PressWith(benchmark::State& state, corvanel::ui::Form1* form, bool onlyX) {
    auto* calculate = form->findChild<QPushButton*>(QStringLiteral("Command1"));
    QLineEdit* x = form->Box(corvanel::InputXBox);
    QLineEdit* y = form->Box(corvanel::InputYBox);
    y->setText(QStringLiteral("360"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        x->setText(QString::number(1000 + n % 1000));
        if (!onlyX)
            y->setText(QString::number(100 + n % 900));
        QApplication::processEvents();
        state.ResumeTiming();
        calculate->click();
        QApplication::processEvents(); // the repaint of the changed boxes, flushed
    }
}

void Press(benchmark::State& state, corvanel::ui::Form1* form) {
    PressWith(state, form, false);
}

void PressXOnly(benchmark::State& state, corvanel::ui::Form1* form) {
    PressWith(state, form, true);
}

// Copying the ring and saving it as CSV, as the menu does, from the press's value to the
// clipboard, and to a file written whole (flushed to the disk) in a temporary folder.
void Copy(benchmark::State& state, corvanel::ui::Form1* form) {
    for (auto _ : state)
        form->Actions().CopyRing();
}

void SaveCsv(benchmark::State& state, corvanel::ui::Form1* form) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ring.csv"));
    for (auto _ : state)
        benchmark::DoNotOptimize(form->Actions().SaveResults(path));
}

// The pointer coming over a box and going: its division lit in the picture and put back, the
// partner's outline drawn and taken off, each repainted and flushed.
void Hover(benchmark::State& state, corvanel::ui::Form1* form) {
    QLineEdit* box = form->Box(67);
    const QPointF at(5, 5);
    for (auto _ : state) {
        QEnterEvent enter(at, box->mapToGlobal(at), box->mapToGlobal(at));
        QApplication::sendEvent(box, &enter);
        QApplication::processEvents();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
        QApplication::processEvents();
    }
}

// What a press adds for its history entry: its ring kept, the oldest dropped once the history
// is full.
void HistoryEntry(benchmark::State& state, corvanel::ui::Form1* form) {
    corvanel::ui::HistoryModel history; // as the window keeps it, the oldest dropped past 1000
    const corvanel::Ring ring = *form->LastRing();
    std::int64_t time = 0;
    for (auto _ : state) {
        history.Add(++time, ring);
        benchmark::DoNotOptimize(history.rowCount());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto shown = ShowWindow();
    corvanel::ui::Form1& window = *shown;
    benchmark::RegisterBenchmark("BM_Press", Press, &window)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PressXOnly", PressXOnly, &window)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_CopyRing", Copy, &window)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SaveCsv", SaveCsv, &window)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_HoverAndLeave", Hover, &window)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_HistoryEntry", HistoryEntry, &window)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
