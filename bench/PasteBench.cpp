// The window with the worst texts a paste can bring in a focused box: for each, how long a press
// of 计算 takes to answer (its message shown) and how much of a core the program uses while it
// sits idle with the cursor blinking in that box; and, for the longest texts a box holds, what
// the box's loss of the focus costs (it then draws its text shortened): the time to the next
// paint and the memory it takes. Run it on a real display server (Xvfb):
// bench/run_benchmarks.sh does.
#include "bench/BenchWindow.h"
#include "ui/boxes/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The process's resident memory now, in MiB.
double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void Measure(corvanel::ui::Form1& form, const char* name, QString text) {
    QLineEdit* box = form.Box(corvanel::InputXBox);
    box->clear();
    QGuiApplication::clipboard()->setText(std::exchange(text, {}));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear(); // what stays is the program's own
    Idle(200);

    // Idle for two seconds, the cursor blinking every half second or so.
    const double before = CpuSeconds();
    Idle(2000);
    const double idleShare = (CpuSeconds() - before) / 2.0;

    // A click on 计算, until its message is on the screen.
    QElapsedTimer clock;
    double answered = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (answered < 0 && message->isVisible())
                answered = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            message->accept();
        }
    });
    watch.start(1);
    clock.start();
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    watch.stop();
    std::printf("%-26s %6lld chars%s  press answered in %6.1f ms  idle CPU %5.2f %% of a core, "
                "resident %.0f MiB\n",
                name, static_cast<long long>(box->text().size()),
                box->hasFocus() ? ", focused" : "", answered, idleShare * 100, ResidentMiB());
    std::fflush(stdout);
}

// The peak of the process's resident memory so far, in MiB.
double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// A box holding the text loses the focus and is painted again.
void MeasureFocusLoss(corvanel::ui::Form1& form, const char* name, const QString& text) {
    QLineEdit* box = form.Box(corvanel::FirstOutputBox);
    box->setFocus();
    box->setText(text);
    Idle(50);
    const double peak = PeakMiB();
    QElapsedTimer clock;
    clock.start();
    form.Box(corvanel::InputYBox)->setFocus();
    box->repaint();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("%-26s %6lld chars, focus lost: painted in %7.2f ms, peak memory +%.1f MiB\n", name,
                static_cast<long long>(box->text().size()), ms, PeakMiB() - peak);
    std::fflush(stdout);
    box->clear();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto shown = ShowWindow();
    corvanel::ui::Form1& form = *shown;
    // Xvfb has no window manager to make the window active, without which no cursor blinks.
    form.activateWindow();
    Idle(300);
    // The longest pastes a box takes: a longer one is refused whole, with a message.
    const int most = corvanel::ui::BoxMaxLength;
    Measure(form, "32,767 digits", QString(most, QLatin1Char('7')));
    Measure(form, "32,767 combining marks", "1" + QString(most - 1, QChar(0x0300)));
    Measure(form, "32,767 letters", QString(most, QLatin1Char('x')));
    MeasureFocusLoss(form, "8,000 decimals", "1." + QString(8000, QLatin1Char('0')));
    MeasureFocusLoss(form, "32,765 decimals", "1." + QString(most - 2, QLatin1Char('0')));
    MeasureFocusLoss(form, "32,767 digits", QString(most, QLatin1Char('7')));
    MeasureFocusLoss(form, "32,767 letters", QString(most, QLatin1Char('x')));
    MeasureFocusLoss(form, "32,767 Chinese characters", QString(most, QChar(0x8BA1)));
    return 0;
}
