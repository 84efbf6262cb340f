// What the history window costs, one step at a time, for callgrind to count: run under
//   valgrind --tool=callgrind --toggle-collect='*Measured*' corvanel_history_costs STEP
// where STEP is one of
//   copy          复制全部 of a thousand rings, to the clipboard owned
//   paste         what a paste then takes of it: the HTML and the text, made (prints their bytes)
//   open          the window's first opening with a thousand rings, to its first paint
//   plain-open    a plain QTreeWidget of the same thousand rows of three texts under the same
//                 headings, shown alike
//   press-open    fifty presses of 计算 with the window open (a thousand rings listed)
//   press-closed  the same presses with the window never opened
//   xclip         (not for callgrind) a paste of the copied thousand rings by another program,
//                 `xclip -o -selection clipboard` as HTML and as text, through the X server:
//                 the first after a copy, at once and half a second after it, then again,
//                 beside the same xclip on a clipboard of one character: medians of the runs
// and, run without callgrind, the wall time of the step in milliseconds. Run it on a real
// display server (Xvfb): bench/run_benchmarks.sh does.
#include "bench/BenchWindow.h"
#include "calc/Ring.h"
#include "ui/history/HistoryModel.h"
#include "ui/history/HistoryWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int Rings = 1000;

corvanel::Ring RingOf(int i) {
    return std::get<corvanel::Ring>(corvanel::Calculate(std::to_string(i), "360", {}));
}

void FillHistory(corvanel::ui::HistoryModel& history) {
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 1; i <= Rings; ++i)
        history.Add(now + i, RingOf(i));
}

// Each step's measured part, kept out of line for callgrind to find by its name.
[[gnu::noinline]] void MeasuredCopy(corvanel::ui::HistoryWindow& window) {
    window.CopyAll();
}

// The tables as a program that pastes takes them: the HTML as bytes, the text as text.
[[gnu::noinline]] long long MeasuredPaste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QByteArray html = data->data(QStringLiteral("text/html"));
    const QString text = data->text();
    return html.size() + text.size();
}

// Runs the event loop until the list's rows have been painted once.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* list) { list->installEventFilter(this); }
    void Wait() const {
        while (!painted_)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool painted_ = false;
};

[[gnu::noinline]] void MeasuredOpen(corvanel::ui::HistoryWindow*& window, QWidget* main,
                                    corvanel::ui::HistoryModel& history) {
    window = new corvanel::ui::HistoryWindow(main, history, [](const corvanel::Ring&) {});
    const FirstPaint painted(window->findChild<QTreeView*>()->viewport());
    window->show();
    painted.Wait();
}

[[gnu::noinline]] void MeasuredPlainOpen(QTreeWidget& tree, const corvanel::ui::History& history) {
    QList<QTreeWidgetItem*> items;
    const auto& records = history.Records();
    for (std::size_t i = records.size(); i-- > 0;) { // the newest first, as the window lists
        const corvanel::ui::PressRecord& r = records[i];
        items << new QTreeWidgetItem(
            {QDateTime::fromMSecsSinceEpoch(r.time).toString(QStringLiteral("HH:mm:ss")),
             QString::fromStdString(r.ring.xText), QString::fromStdString(r.ring.yText)});
    }
    tree.addTopLevelItems(items);
    const FirstPaint painted(tree.viewport());
    tree.show();
    painted.Wait();
}

// Presses of 计算, each with a new X, every box and the history's list changing. After each,
// the event loop runs for a while: whatever the window and the list do after a press (a
// delayed layout, a timer) is counted with it.
constexpr int Presses = 50;
constexpr int SettleMs = 60;

[[gnu::noinline]] void MeasuredPress(QPushButton* calculate, QLineEdit* x) {
    for (int i = 0; i < Presses; ++i) {
        x->setText(QString::number(100 + i));
        calculate->click();
        Idle(SettleMs);
    }
}

// The milliseconds another program takes to paste the clipboard as a type, from its start to
// its end, the clipboard served by this one's event loop meanwhile: the median of a few runs.
constexpr int PasteRuns = 7;

// One paste by xclip, in milliseconds.
double OnePaste(const QString& type) {
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t", type});
    while (xclip.state() != QProcess::NotRunning)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (xclip.exitCode() != 0)
        std::fprintf(stderr, "xclip failed for %s\n", qPrintable(type));
    return ms;
}

// The median of PasteRuns runs of `before` (nothing, or a copy and a pause) then one paste.
double MedianOf(const QString& type, const std::function<void()>& before) {
    std::vector<double> times;
    for (int i = 0; i < PasteRuns; ++i) {
        before();
        times.push_back(OnePaste(type));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double MedianPaste(const QString& type) {
    return MedianOf(type, [] {});
}

// A paste by another program as the user makes one: the copy, a pause (none, or the moment a
// user takes to switch to the spreadsheet), then one paste: the median of the runs.
double MedianFirstPaste(corvanel::ui::HistoryWindow& window, const QString& type, int pauseMs) {
    return MedianOf(type, [&window, pauseMs] {
        window.CopyAll();
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < pauseMs)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const char* step = argc > 1 ? argv[1] : "";
    const auto shown = ShowWindow();
    corvanel::ui::Form1& form = *shown;
    corvanel::ui::HistoryModel history;
    FillHistory(history);
    QElapsedTimer clock;
    if (std::strcmp(step, "copy") == 0) {
        corvanel::ui::HistoryWindow window(&form, history, [](const corvanel::Ring&) {});
        clock.start();
        MeasuredCopy(window);
        std::printf("copy: %.2f ms to the clipboard owned\n",
                    static_cast<double>(clock.nsecsElapsed()) / 1e6);
    } else if (std::strcmp(step, "paste") == 0) {
        corvanel::ui::HistoryWindow window(&form, history, [](const corvanel::Ring&) {});
        window.CopyAll();
        clock.start();
        const long long bytes = MeasuredPaste();
        std::printf("paste: %.2f ms, %lld bytes and characters\n",
                    static_cast<double>(clock.nsecsElapsed()) / 1e6, bytes);
    } else if (std::strcmp(step, "open") == 0) {
        corvanel::ui::HistoryWindow* window = nullptr;
        clock.start();
        MeasuredOpen(window, &form, history);
        std::printf("open: %.2f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    } else if (std::strcmp(step, "plain-open") == 0) {
        QTreeWidget tree(&form);
        tree.setWindowFlag(Qt::Window);
        tree.setColumnCount(3);
        tree.setHeaderLabels({QStringLiteral("时间"), QStringLiteral("X"), QStringLiteral("Y")});
        tree.setMinimumSize(420, 320); // as the history window's least size
        clock.start();
        MeasuredPlainOpen(tree, history.Presses());
        std::printf("plain-open: %.2f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    } else if (std::strcmp(step, "press-open") == 0 || std::strcmp(step, "press-closed") == 0) {
        auto* calculate = form.findChild<QPushButton*>(QStringLiteral("Command1"));
        form.Box(corvanel::InputXBox)->setText(QStringLiteral("7"));
        for (int i = 0; i < Rings; ++i) // a full history, as in a long session
            calculate->click();
        if (std::strcmp(step, "press-open") == 0)
            form.ShowHistory();
        Idle(200);
        const std::clock_t start = std::clock(); // the CPU's time: the waits are not the press's
        MeasuredPress(calculate, form.Box(corvanel::InputXBox));
        std::printf("%s: %.3f ms of CPU a press\n", step,
                    1e3 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / Presses);
    } else if (std::strcmp(step, "xclip") == 0) {
        corvanel::ui::HistoryWindow window(&form, history, [](const corvanel::Ring&) {});
        const double htmlAtOnce = MedianFirstPaste(window, QStringLiteral("text/html"), 0);
        const double htmlAfter = MedianFirstPaste(window, QStringLiteral("text/html"), 500);
        const double textAtOnce = MedianFirstPaste(window, QStringLiteral("UTF8_STRING"), 0);
        window.CopyAll();
        const double html = MedianPaste(QStringLiteral("text/html"));
        const double text = MedianPaste(QStringLiteral("UTF8_STRING"));
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        const double one = MedianPaste(QStringLiteral("UTF8_STRING"));
        std::printf("xclip paste of 1000 rings, the first after a copy: HTML %.2f ms at once, "
                    "%.2f ms half a second after; text %.2f ms at once\n",
                    htmlAtOnce, htmlAfter, textAtOnce);
        std::printf("xclip paste of 1000 rings again: HTML %.2f ms, text %.2f ms; of one "
                    "character %.2f ms\n",
                    html, text, one);
    } else {
        std::fputs("usage: corvanel_history_costs copy|paste|open|plain-open|press-open|"
                   "press-closed|xclip\n",
                   stderr);
        return 2;
    }
    return 0;
}
