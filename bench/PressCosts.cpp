// What a press costs besides its time: the first press against a steady one, in instructions
// (under callgrind, which the script runs it in) and in time; the memory a long day of presses
// keeps once the history is full; and what pastes leave in a box's undo history.
//   corvanel_press_costs first     the first press, then ten steady ones (run under callgrind:
//                                  bench/run_benchmarks.sh reads the two counts it dumps)
//   corvanel_press_costs memory    heap in use after 1,000 presses and after 5,000 more, and
//                                  after 300 pastes of a full box once the box is cleared
#include "bench/BenchWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <valgrind/callgrind.h>

namespace {

// A press with both inputs new, of the sizes bench/outside_bench.py types (eight integer digits
// of X, seven of Y), from the click to the texts painted.
void Press(corvanel::ui::Form1& form, int n) {
    form.Box(corvanel::InputXBox)->setText(QString::number(12345678 + n * 7919) + ".125");
    form.Box(corvanel::InputYBox)->setText("-" + QString::number(7654321 + n * 31) + ".5");
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QApplication::processEvents();
}

double MiB(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

// The memory the program has allocated and not freed: small blocks and the large ones the C
// library maps apart.
std::size_t HeapInUse() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void First(corvanel::ui::Form1& form) {
    QElapsedTimer clock;
    clock.start();
    CALLGRIND_TOGGLE_COLLECT;
    Press(form, 0);
    CALLGRIND_TOGGLE_COLLECT;
    const double first = static_cast<double>(clock.nsecsElapsed()) / 1e3;
    CALLGRIND_DUMP_STATS_AT("first press");
    Press(form, 1);
    constexpr int Steady = 10;
    clock.restart();
    for (int i = 0; i < Steady; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        Press(form, 2 + i);
        CALLGRIND_TOGGLE_COLLECT;
    }
    const double steady = static_cast<double>(clock.nsecsElapsed()) / 1e3 / Steady;
    CALLGRIND_DUMP_STATS_AT("ten steady presses");
    std::printf("first press %.0f us, a steady press %.0f us: %.2fx\n", first, steady,
                first / steady);
}

void Memory(corvanel::ui::Form1& form) {
    for (int i = 0; i < 1000; ++i)
        Press(form, i);
    const std::size_t full = HeapInUse();
    for (int i = 0; i < 5000; ++i)
        Press(form, 1000 + i);
    const std::size_t later = HeapInUse();
    std::printf("heap in use with the history full %.2f MiB, after 5,000 more presses %.2f MiB: "
                "%+.3f MiB\n",
                MiB(full), MiB(later), MiB(later) - MiB(full));

    QLineEdit* box = form.Box(corvanel::InputXBox);
    const std::size_t before = HeapInUse();
    QGuiApplication::clipboard()->setText(QString(32767, QLatin1Char('7')));
    box->setFocus();
    for (int i = 0; i < 300; ++i) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    std::printf("pasted: %lld characters in the box, %.2f MiB in use\n",
                static_cast<long long>(box->text().size()), MiB(HeapInUse()) - MiB(before));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    std::printf("300 pastes of 32,767 characters, the box cleared: %+.2f MiB kept\n",
                MiB(HeapInUse()) - MiB(before));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto shown = ShowWindow();
    corvanel::ui::Form1& form = *shown;
    form.Box(corvanel::InputYBox)->setText(QStringLiteral("360"));
    if (argc > 1 && std::strcmp(argv[1], "memory") == 0)
        Memory(form);
    else
        First(form);
    return 0;
}
