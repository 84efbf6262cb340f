// Taking the ring elsewhere, as a user does: the right-click menu, Ctrl+Shift+C, saving and
// printing, on a disk that fills up and onto files that are not files. Offscreen; CTest also
// runs it under German regional settings (decimal comma).
#include "calc/WheelDivisions.h"
#include "files/WholeFile.h"
#include "tests/MessageWatcher.h"
#include "tests/TableCells.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/TextBox.h"
#include "ui/history/HistoryWindow.h"
#include "ui/takeout/Saving.h"
#include "ui/takeout/Shortcuts.h"
#include "ui/takeout/WindowActions.h"
#include "ui/window/Application.h"
#include "ui/window/Form1.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <variant>

using corvanel::ui::Form1;

// The calls that put a file in place, as the system sees them: while `recording`, each is
// written to `calls` with the path it touched ("fsync /dir/#123 (deleted)", "rename a b"), and
// a fault is given where a test asks for one. Defined here, they stand in for the C library's
// for the program's code linked into this test.
namespace seen {
bool recording = false;
QStringList calls;
int renameFails = 0;       // errno the next rename fails with, 0 for none
bool killAtFsync = false;  // the process killed as the new file is flushed
bool killAtRename = false; // the process killed as the new file is renamed over the old one
int fchmodFails = 0;       // errno every fchmod fails with, 0 for none
bool noProc = false;       // naming a file from its descriptor fails, as without /proc
bool noEmptyPath = false;  // AT_EMPTY_PATH alone refused (ENOENT), as for a caller without
                           // CAP_DAC_READ_SEARCH on older kernels: /proc still names the file
int procLinks = 0;         // files named through /proc/self/fd
const char* attributeRefused = nullptr; // an extended attribute no file may be given (a prefix)
// A file that another process swaps, between the program's look at it and its open of it: the
// name (openat) or path (open) at whose next open it is swapped, and for what.
const char* fifoAt = nullptr; // a FIFO, in place of a file of that name
const char* linkAt = nullptr; // a symbolic link to linkTo, in place of the file at that path
const char* linkTo = nullptr;
int waitedOnFifo = 0; // opens of the FIFO that would wait for a writer for ever (failed here)
} // namespace seen

namespace {

QString PathOf(int fd) {
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

template <typename Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    if (seen::recording)
        seen::calls << "fsync " + PathOf(fd);
    if (seen::killAtFsync) // the first flush is the new file's
        ::raise(SIGKILL);
    return real(fd);
}

extern "C" int fchmod(int fd, mode_t mode) {
    static const auto real = Real<int (*)(int, mode_t)>("fchmod");
    if (seen::fchmodFails != 0) {
        errno = seen::fchmodFails;
        return -1;
    }
    return real(fd, mode);
}

// As a file system that takes no attribute of that kind (ENOTSUP).
extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    static const auto real = Real<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    if (seen::attributeRefused &&
        std::strncmp(name, seen::attributeRefused, std::strlen(seen::attributeRefused)) == 0) {
        errno = ENOTSUP;
        return -1;
    }
    return real(fd, name, value, size, flags);
}

namespace {

// Whether an open's flags come with a mode, its fourth argument.
bool TakesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// An open as the system makes it, with the file swapped first where a test asks (seen::fifoAt,
// seen::linkAt). A FIFO opened for reading without O_NONBLOCK waits for a writer, and none
// comes: that open is counted and failed as if a signal had ended the wait.
int OpenSwapped(int dir, const char* name, int flags, mode_t mode) {
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    if (seen::fifoAt && std::strcmp(name, seen::fifoAt) == 0) {
        seen::fifoAt = nullptr;
        if (::unlinkat(dir, name, 0) != 0 || ::mkfifoat(dir, name, 0600) != 0)
            return -1;
        if ((flags & O_NONBLOCK) == 0) {
            ++seen::waitedOnFifo;
            errno = EINTR;
            return -1;
        }
    }
    if (seen::linkAt && std::strcmp(name, seen::linkAt) == 0) {
        seen::linkAt = nullptr;
        if (::unlinkat(dir, name, 0) != 0 || ::symlinkat(seen::linkTo, dir, name) != 0)
            return -1;
    }
    return real(dir, name, flags, mode);
}

} // namespace

extern "C" int openat(int dir, const char* name, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = TakesMode(flags) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return OpenSwapped(dir, name, flags, mode);
}

extern "C" int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = TakesMode(flags) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return OpenSwapped(AT_FDCWD, path, flags, mode);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    if (seen::killAtRename)
        ::raise(SIGKILL);
    if (seen::recording)
        seen::calls
            << QStringLiteral("rename %1 %2").arg(QFile::decodeName(from), QFile::decodeName(to));
    if (const int error = std::exchange(seen::renameFails, 0)) {
        errno = error;
        return -1;
    }
    return real(from, to);
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (seen::recording)
        seen::calls << QStringLiteral("link %1").arg(QFile::decodeName(to));
    // Without /proc nothing is found there, and AT_EMPTY_PATH needs a right the user lacks.
    const bool throughProc = std::strncmp(from, "/proc/", 6) == 0;
    if ((seen::noProc && ((flags & AT_EMPTY_PATH) || throughProc)) ||
        (seen::noEmptyPath && (flags & AT_EMPTY_PATH))) {
        errno = ENOENT;
        return -1;
    }
    const int linked = real(fromDir, from, toDir, to, flags);
    if (linked == 0 && throughProc)
        ++seen::procLinks;
    return linked;
}

namespace {

QKeyCombination CopyKeys() {
    return corvanel::ui::CopyShortcut;
}

// The cells of comma-separated values (RFC 4180) with the given separator, quoted fields and
// all.
Cells ParseCsv(const QString& text, QChar separator) {
    Cells rows{{}};
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            rows.back() << field;
            field.clear();
        } else if (c == '\n') {
            rows.back() << field;
            field.clear();
            rows << QStringList{};
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!rows.isEmpty())
        rows.removeLast(); // after the last line end
    return rows;
}

// The text of a PDF, where poppler's pdftotext is installed; a null string where it is not.
// With layout, the lines as they stand on the page; without, in the order they were written.
QString PdfText(const QString& path, bool layout = true) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return {};
    QProcess pdftotext;
    pdftotext.start("pdftotext", {layout ? "-layout" : "-raw", path, "-"});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A word of a PDF's text as pdftotext -bbox places it, in points from the page's top left.
struct PdfWord {
    QRectF box;
    QString text;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};

// The words of each page of a PDF; none where pdftotext is not there to read it.
QList<PdfPage> PdfWords(const QString& path) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return {};
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", path, "-"});
    pdftotext.waitForFinished();
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
                                         R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfPage> pages;
    for (const QString& part : html.split("</page>")) {
        const QRegularExpressionMatch p = page.match(part);
        if (!p.hasMatch())
            continue;
        PdfPage read{{p.captured(1).toDouble(), p.captured(2).toDouble()}, {}};
        for (auto it = word.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            read.words.append({QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                      QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                               w.captured(5)});
        }
        pages.append(read);
    }
    return pages;
}

// Whether a text holds a CJK radical (U+2E80 to U+2FDF): what a PDF reader gives where the
// PDF's text maps a glyph to the radical that shares it, not to the ideograph that was drawn.
bool HoldsRadicals(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            return true;
    return false;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A POSIX ACL as the kernel takes it in system.posix_acl_access: a version, then each entry's
// tag, permissions and user or group id (~0 where it has none), in the kernel's order.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};
QByteArray AclOf(std::initializer_list<AclEntry> entries) {
    QByteArray acl;
    const auto put = [&acl](auto value) {
        acl.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    put(std::uint32_t{2});
    for (const AclEntry& entry : entries) {
        put(entry.tag);
        put(entry.permissions);
        put(entry.id);
    }
    return acl;
}

// An extended attribute of a file, or a null array where it has none.
QByteArray Attribute(const QByteArray& path, const char* name) {
    QByteArray value(4096, '\0');
    const ssize_t n = ::getxattr(path, name, value.data(), value.size());
    return n < 0 ? QByteArray() : value.left(n);
}

// Runs `run` in a child process as a made-up user, uid and gid alike and no other groups, and
// gives what it wrote to `said`; null where the test cannot change users (it runs as root to).
QString AsUser(uid_t uid, const std::function<QString()>& run) {
    if (::geteuid() != 0)
        return {};
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        ::close(out[0]);
        QByteArray said = "<could not become the user>";
        if (::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 &&
            ::setresuid(uid, uid, uid) == 0)
            said = run().toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(out[1], said.constData(), said.size());
        std::_Exit(0);
    }
    ::close(out[1]);
    QByteArray said;
    char block[4096];
    for (ssize_t n; (n = ::read(out[0], block, sizeof block)) > 0;)
        said.append(block, n);
    ::close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return QString::fromUtf8(said);
}

// A save as WriteWholeFile makes it: "saved", or the reason it gives.
QString SaveOutcome(const QString& path, const QByteArray& bytes = "new") {
    QString reason;
    return corvanel::ui::WriteWholeFile(path, bytes, &reason) ? QStringLiteral("saved") : reason;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                  QDir::System);
}

// While it lives, no file of the process grows past a few bytes, as if the disk were full there:
// a write beyond the limit fails with EFBIG instead of ending the process, for the program ignores
// SIGXFSZ (SetUpApplication).
class DiskFullPast {
public:
    explicit DiskFullPast(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullPast() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// Answers the next file or print dialog the window shows, once it is open (the window's seam
// for them); it must be of the kind given.
template <typename Dialog> void AnswerNextDialog(const std::function<void(Dialog*)>& answer) {
    corvanel::ui::AnswerDialogsWith([answer](QDialog& dialog) {
        corvanel::ui::AnswerDialogsWith({}); // the next one only
        auto* of = qobject_cast<Dialog*>(&dialog);
        QVERIFY2(of, dialog.metaObject()->className());
        answer(of);
    });
}

// Answers the next widget of a kind once it is shown: a dialog Qt's own dialogs open (the file
// dialog's question about replacing a file), which no seam of the window's reaches.
template <typename Widget> void WhenShown(std::function<void(Widget*)> answer) {
    class Watcher : public QObject {
    public:
        explicit Watcher(std::function<void(Widget*)> a) : answer_(std::move(a)) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* widget = qobject_cast<Widget*>(watched);
            if (event->type() != QEvent::Show || !widget)
                return false;
            QCoreApplication::instance()->removeEventFilter(this);
            // Posted: run by the widget's own event loop, once it is open.
            QMetaObject::invokeMethod(
                widget, [widget, answer = answer_] { answer(widget); }, Qt::QueuedConnection);
            deleteLater();
            return false;
        }

    private:
        std::function<void(Widget*)> answer_;
    };
    QCoreApplication::instance()->installEventFilter(new Watcher(std::move(answer)));
}

} // namespace

class RingExportTest : public QObject {
    Q_OBJECT

    Form1* form = nullptr;
    QTemporaryDir dir;

    QLineEdit* Box(int n) { return form->Box(n); }
    QString Point() const { return QLocale::system().decimalPoint(); }
    // The CSV's separator under the regional settings the test runs in, as CTest gives it.
    QChar CsvSeparator() const {
        return qEnvironmentVariable("CORVANEL_EXPECT_CSV_SEPARATOR", ",")[0];
    }
    // Presses 计算 with X and Y, a point in them read as the regional decimal separator.
    void Press(QString x, QString y) {
        Box(1)->setText(x.replace('.', Point()));
        Box(2)->setText(y.replace('.', Point()));
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    // The cells the table of the ring now in the boxes must hold: every number with the
    // regional decimal separator.
    Cells Expected() {
        // The positions and percentages written by Qt's own number formatting, not the tables'.
        const auto local = [&](double value) {
            return QString::number(value, 'g', 12).replace('.', Point());
        };
        Cells cells{{"X", Box(1)->text()}, {"Y", Box(2)->text()}, {"度数", "比例", "X", "Y"}};
        for (const corvanel::WheelDivision& d : corvanel::WheelDivisions)
            cells << QStringList{local(d.position), local(d.fraction * 100) + "%",
                                 Box(d.xBox)->text(), Box(d.yBox)->text()};
        return cells;
    }
    // The same ring as the one table the saved CSV holds: the headings, then a row for each
    // division carrying the inputs.
    Cells ExpectedRows() {
        const Cells ring = Expected();
        Cells rows{{"输入X", "输入Y", "度数", "比例", "X", "Y"}};
        for (qsizetype n = 3; n < ring.size(); ++n)
            rows << QStringList{ring[0][1], ring[1][1]} + ring[n];
        return rows;
    }
    Cells Copied() {
        QTest::keyClick(Box(40), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        Cells tabs;
        for (const QString& line :
             QGuiApplication::clipboard()->mimeData()->text().split('\n', Qt::SkipEmptyParts))
            tabs << line.split('\t');
        return tabs;
    }
    Cells Saved(const QString& path) {
        const QByteArray bytes = Contents(path);
        if (!bytes.startsWith("\xEF\xBB\xBF")) // UTF-8, marked so
            return {};
        return ParseCsv(QString::fromUtf8(bytes.mid(3)), CsvSeparator());
    }
    QMenu* RightClickOnThePicture() {
        auto* picture = form->findChild<QWidget*>("Image1");
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                                picture->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(picture, &click);
        return form->findChild<QMenu*>();
    }
    QStringList MenuTexts(QList<bool>* enabled = nullptr) {
        QMenu* menu = RightClickOnThePicture();
        QStringList texts;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            texts << a->text();
            if (enabled)
                *enabled << a->isEnabled();
        }
        menu->hide();
        return texts;
    }
    // Each way the window writes a file, to a path.
    using Save = std::function<bool(const QString&)>;
    QList<std::pair<QString, Save>> Savers() {
        auto& exports = form->Actions();
        return {
            {"ring.csv", [&exports](const QString& p) { return exports.SaveResults(p); }},
            {"wheel.png", [&exports](const QString& p) { return exports.SavePicture(p); }},
            {"wheel.pdf", [&exports](const QString& p) { return exports.SavePicture(p); }},
            {"printed.pdf", [&exports](const QString& p) { return exports.Print(p); }},
        };
    }

private slots:
    void initTestCase() {
        corvanel::ui::SetUpApplication();
        QVERIFY(dir.isValid());
    }
    void init() {
        form = new Form1;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup() {
        corvanel::ui::AnswerDialogsWith({});
        delete form;
        form = nullptr;
    }

    // Nothing of it is made until it is first asked for.
    void madeOnFirstUse() {
        QVERIFY(!form->findChild<corvanel::ui::WindowActions*>());
        QVERIFY(!form->findChild<QMenu*>());
    }

    // The entries for the ring name it, and are enabled once a press has given one; a refused
    // press that put 0 into an empty input gives none.
    void menuNamesTheRingOnceCalculated() {
        QList<bool> enabled;
        QCOMPARE(MenuTexts(&enabled),
                 QStringList({"复制全部结果", "保存结果…", "保存图片…", "打印…", "打印到PDF文件…",
                              "历史记录…", "帮助", "关于", "退出"}));
        QCOMPARE(enabled, QList<bool>({false, false, false, false, false, true, true, true, true}));
        SeenMessage seen;
        MessageWatcher watcher(seen);
        Press("", "abc");
        QVERIFY(seen.shown);
        QCOMPARE(Box(1)->text(), QStringLiteral("0"));
        enabled.clear();
        MenuTexts(&enabled);
        QCOMPARE(enabled, QList<bool>({false, false, false, false, false, true, true, true, true}));
        Press("100", "  360\n");
        enabled.clear();
        QCOMPARE(
            MenuTexts(&enabled),
            QStringList({"复制全部结果（X=100，Y=360）", "保存结果（X=100，Y=360）…", "保存图片…",
                         "打印（X=100，Y=360）…", "打印到PDF文件（X=100，Y=360）…", "历史记录…",
                         "帮助", "关于", "退出"}));
        QCOMPARE(enabled, QList<bool>({true, true, true, true, true, true, true, true, true}));
        Press("123456789012345678901234567890", "1");
        QCOMPARE(MenuTexts().first(), QStringLiteral("复制全部结果（X=123456789012345…，Y=1）"));
    }

    // The ring's entries, each with its shortcut shown: in the window's own menu, and at the end
    // of every box's text menu after its own entries, whether opened by the mouse or the
    // keyboard (the Menu key, Shift+F10).
    // The help lists every entry that has a key, with its key as the menu shows it: the menus,
    // the keys and the help come from one table.
    void theHelpListsEveryShortcut() {
        using Action = corvanel::ui::WindowActions::Action;
        SeenMessage help;
        {
            MessageWatcher watcher(help);
            form->Actions().ShowHelp();
        }
        int keys = 0;
        for (const Action action :
             {Action::CopyRing, Action::SaveResults, Action::SavePicture, Action::Print,
              Action::PrintToPdf, Action::History, Action::Help, Action::About, Action::Quit}) {
            QAction* entry = form->Actions().EntryOf(action);
            if (entry->shortcut().isEmpty())
                continue;
            ++keys;
            const QString line = entry->shortcut().toString(QKeySequence::NativeText) + "  " +
                                 QString(entry->text()).remove(QChar(0x2026));
            QVERIFY2(help.informativeText.contains(line), qPrintable(line));
            // A shortcut of the window's own, which works anywhere in it.
            const QList<QAction*> window = form->actions();
            QVERIFY(std::any_of(window.begin(), window.end(), [&](const QAction* shortcut) {
                return shortcut->shortcut() == entry->shortcut();
            }));
        }
        QCOMPARE(keys, 6);
        QVERIFY(help.informativeText.contains("F9  计算")); // the key in no menu
    }

    // Before the first press, a shortcut for the ring says why it does nothing, in a note at
    // the focused box; no box opens, and nothing is copied.
    void aShortcutBeforeTheFirstPressSaysWhy() {
        QGuiApplication::clipboard()->setText("before");
        SeenMessage message;
        MessageWatcher watcher(message);
        for (const QKeyCombination keys : {corvanel::ui::CopyShortcut, corvanel::ui::SaveShortcut,
                                           corvanel::ui::PrintShortcut}) {
            QToolTip::hideText();
            Box(2)->setFocus();
            QTest::keyClick(Box(2), keys.key(), keys.keyboardModifiers());
            QCOMPARE(QToolTip::text(), QStringLiteral("请先按“计算”"));
        }
        QVERIFY(!message.shown);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QToolTip::hideText();
        Press("1", "360");
        QTest::keyClick(Box(2), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("X\t1"));
    }

    void everyBoxsMenuEndsWithTheEntries() {
        Press("1", "360");
        const QStringList expected{"复制全部结果（X=1，Y=360） Ctrl+Shift+C",
                                   "保存结果（X=1，Y=360）… Ctrl+S",
                                   "保存图片…",
                                   "打印（X=1，Y=360）… Ctrl+P",
                                   "打印到PDF文件（X=1，Y=360）…",
                                   "|",
                                   "历史记录… Ctrl+H",
                                   "帮助 F1",
                                   "关于",
                                   "|",
                                   "退出 Ctrl+Q"};
        const auto texts = [](const QList<QAction*>& actions) {
            QStringList seen;
            for (QAction* a : actions)
                seen << (a->isSeparator() ? QStringLiteral("|")
                                          : (a->text() + " " + a->shortcut().toString()).trimmed());
            return seen;
        };
        QMenu* menu = RightClickOnThePicture();
        QCOMPARE(texts(menu->actions()), expected);
        menu->hide();
        for (int n : {corvanel::InputXBox, corvanel::FirstOutputBox, corvanel::BoxCount}) {
            // The mouse's menu event, the Menu key's, and Shift+F10 pressed.
            for (const int way : {0, 1, 2}) {
                QStringList seen;
                QTimer::singleShot(0, [&] {
                    if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                        seen = texts(open->actions());
                        open->close();
                    }
                });
                if (way == 2) {
                    Box(n)->setFocus();
                    QTest::keyClick(Box(n), Qt::Key_F10, Qt::ShiftModifier);
                } else {
                    const auto reason =
                        way == 0 ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard;
                    QContextMenuEvent event(reason, QPoint(5, 5),
                                            Box(n)->mapToGlobal(QPoint(5, 5)));
                    QApplication::sendEvent(Box(n), &event);
                }
                QVERIFY2(seen.size() > expected.size(), qPrintable(Box(n)->objectName()));
                QCOMPARE(seen.mid(seen.size() - expected.size()), expected);
                QCOMPARE(seen.at(seen.size() - expected.size() - 1), QStringLiteral("|"));
            }
        }
    }

    // Each shortcut, from a box with the focus, does what its entry does.
    void theShortcutsWorkFromABox_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("opens"); // what it opens, or does
        QTest::newRow("Ctrl+Shift+C") << CopyKeys() << "clipboard";
        QTest::newRow("Ctrl+S") << QKeyCombination(Qt::ControlModifier, Qt::Key_S) << "QFileDialog";
        // The print dialog, where the system has a printer; the PDF file's, where it has none.
        QTest::newRow("Ctrl+P") << QKeyCombination(Qt::ControlModifier, Qt::Key_P)
                                << (QPrinterInfo::availablePrinterNames().isEmpty()
                                        ? "QFileDialog"
                                        : "QPrintDialog");
        QTest::newRow("Ctrl+H") << QKeyCombination(Qt::ControlModifier, Qt::Key_H) << "history";
        QTest::newRow("F1") << QKeyCombination(Qt::Key_F1) << "help";
        QTest::newRow("Ctrl+Q") << QKeyCombination(Qt::ControlModifier, Qt::Key_Q) << "closed";
    }
    void theShortcutsWorkFromABox() {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, opens);
        Press("1", "360");
        Box(30)->setFocus();
        QGuiApplication::clipboard()->setText("before");
        QString opened;
        if (opens.startsWith('Q'))
            AnswerNextDialog<QDialog>([&](QDialog* dialog) {
                opened = dialog->metaObject()->className();
                dialog->reject();
            });
        QString said;
        corvanel::ui::AnswerMessagesWith([&](QMessageBox& box) -> QAbstractButton* {
            said = box.informativeText();
            return box.buttons().first();
        });
        QTest::keyClick(Box(30), key.key(), key.keyboardModifiers());
        corvanel::ui::AnswerMessagesWith({});
        if (opens == "clipboard")
            QVERIFY(QGuiApplication::clipboard()->text().startsWith("X\t1\n"));
        else if (opens == "history")
            QVERIFY(form->findChild<corvanel::ui::HistoryWindow*>()->isVisible());
        else if (opens == "help")
            QVERIFY2(said.contains("快捷键") && said.contains("Ctrl+S"), qPrintable(said));
        else if (opens == "closed")
            QVERIFY(!form->isVisible());
        else
            QCOMPARE(opened, opens);
    }

    // Ctrl+Shift+C in any box: tab-separated cells and an HTML table of the ring.
    void copyPutsTheTableOnTheClipboard() {
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(Box(5), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before")); // no ring yet
        Press("123456789012", "-7.5");
        QCOMPARE(Copied(), Expected());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        QString error;
        QCOMPARE(HtmlTableCells(data->html(), &error), Expected());
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // What is copied and saved is the ring of the last press that gave one: not what was typed
    // into the boxes since, nor the inputs of a press that was refused.
    void theRingIsThePresssNotTheBoxes() {
        Press("100", "360");
        const Cells ring = Expected();
        const Cells rows = ExpectedRows();
        Box(1)->setText("5");
        Box(5)->clear();
        QTest::keyClicks(Box(5), "999.999");
        QCOMPARE(Copied(), ring);
        SeenMessage seen;
        MessageWatcher watcher(seen);
        Press("abc", "360");
        QVERIFY(seen.shown);
        QCOMPARE(Copied(), ring);
        const QString path = dir.filePath("press.csv");
        QVERIFY(form->Actions().SaveResults(path));
        QCOMPARE(Saved(path), rows);
    }

    // One table, as the history and the command line write it; UTF-8 with a byte-order mark,
    // the regional separators, CRLF at the end of every line.
    void savedCsvHoldsTheRing() {
        Press("1.5", "360");
        const QString path = dir.filePath("ring.csv");
        QVERIFY(form->Actions().SaveResults(path));
        QCOMPARE(Saved(path), ExpectedRows());
        const QByteArray bytes = Contents(path);
        QCOMPARE(bytes.count("\r\n"), bytes.count("\n"));
        const QString row = QString::fromUtf8(bytes.split('\n').at(1)).trimmed();
        const QString sep = CsvSeparator();
        QCOMPARE(row, "1" + Point() + "5" + sep + "360" + sep + "11" + Point() + "25" + sep + "3" +
                          Point() + "125%" + sep + "1" + Point() + "547" + sep + "11" + Point() +
                          "250");
    }

    // PNG at the screen's pixel ratio; PDF as a page of text and lines.
    void savedPicturesAreWhole() {
        Press("1", "360");
        const QString png = dir.filePath("wheel.png");
        QVERIFY(form->Actions().SavePicture(png));
        const QImage image(png);
        QCOMPARE(image.size(), form->size() * form->devicePixelRatio());
        const QString pdf = dir.filePath("wheel.pdf");
        QVERIFY(form->Actions().SavePicture(pdf));
        const QByteArray bytes = Contents(pdf);
        QVERIFY(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
        const QString text = PdfText(pdf);
        if (text.isNull())
            QSKIP("poppler-utils' pdftotext is not installed to read the PDF's text");
        for (const QString& expected : {Box(24)->text(), Box(68)->text(), Box(67)->text(),
                                        QStringLiteral("计算"), QStringLiteral("说明：外围数据")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY2(!HoldsRadicals(text), qPrintable(text));
    }

    // A picture saved as PDF carries in its text layer every text the window shows, in every
    // form a box takes (whole, cut, scientific) and at every size.
    void savedPictureCarriesEveryShownText_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("typedAfter"); // into X after the press, where given
        QTest::newRow("whole") << "1"
                               << "360" << QString();
        QTest::newRow("cut") << "12345678"
                             << "360" << QString();
        QTest::newRow("scientific") << "999999999999999"
                                    << "-123456789.98765" << QString();
        QTest::newRow("huge") << "1e15"
                              << "1e300" << QString();
        // Typed after the press: the picture shows the box as it stands, ideographs and all
        // (the faces draw 人 with the glyph of the radical ⼈, which a reader would give).
        QTest::newRow("typed ideographs") << "1"
                                          << "360" << QStringLiteral("人大一");
    }
    void savedPictureCarriesEveryShownText() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, typedAfter);
        Press(x, y);
        if (!typedAfter.isEmpty())
            Box(1)->setText(typedAfter);
        form->findChild<QPushButton*>("Command1")->setFocus();
        const QString pdf = dir.filePath("wheel.pdf");
        QVERIFY(form->Actions().SavePicture(pdf));
        const QString text = PdfText(pdf);
        if (text.isNull())
            QSKIP("poppler-utils' pdftotext is not installed to read the PDF's text");
        for (int n = 1; n <= corvanel::BoxCount; ++n) {
            const QString shown = static_cast<corvanel::ui::TextBox*>(Box(n))->ShownText().text;
            QVERIFY2(text.contains(shown), qPrintable(Box(n)->objectName() + ": " + shown));
        }
        if (!typedAfter.isEmpty())
            return; // the report is the ring's, not the boxes'
        // The printed report's inputs too, as typed (printIsAReportOfTheRing reads its table).
        const QString report = dir.filePath("report.pdf");
        QVERIFY(form->Actions().Print(report));
        const QString printed = PdfText(report).remove('\n');
        QVERIFY2(printed.contains("X：" + Box(1)->text()) &&
                     printed.contains("Y：" + Box(2)->text()),
                 qPrintable(printed.left(200)));
    }

    // The print is a report: the inputs and the date, the wheel, and the ring as a table, all
    // as text; not the window with its buttons.
    void printIsAReportOfTheRing() {
        Press("1", "360");
        const QString pdf = dir.filePath("report.pdf");
        QVERIFY(form->Actions().Print(pdf));
        const QString text = PdfText(pdf);
        if (text.isNull())
            QSKIP("poppler-utils' pdftotext is not installed to read the PDF's text");
        QVERIFY2(text.contains("X：1\n") && text.contains("Y：360\n"), qPrintable(text));
        QVERIFY(text.contains("日期：" + QDate::currentDate().toString("yyyy-MM-dd")));
        // Searched for or copied, the report's words are the ideographs it shows.
        QVERIFY2(text.contains("度数") && text.contains("比例") && !HoldsRadicals(text),
                 qPrintable(text));
        QVERIFY(!text.contains("退出"));
        // Each division a row: its position, percentage and both results, in that order.
        const Cells expected = Expected();
        for (qsizetype n = 3; n < expected.size(); ++n) {
            const QString row = QRegularExpression::escape(expected[n][0]) + "\\s+" +
                                QRegularExpression::escape(expected[n][1]) + "\\s+" +
                                QRegularExpression::escape(expected[n][2]) + "\\s+" +
                                QRegularExpression::escape(expected[n][3]);
            QVERIFY2(text.contains(QRegularExpression(row)), qPrintable(row));
        }
        // A value too long for its column wraps within it, and every digit is printed; the rows
        // go on over pages, each below the headings again.
        Press("1e300", "1");
        QVERIFY(form->Actions().Print(pdf));
        const QString digits = PdfText(pdf, false).remove(QRegularExpression("[^0-9]"));
        QVERIFY(digits.contains(QString(Box(67)->text()).remove(QRegularExpression("[^0-9]"))));
        const QStringList pages = PdfText(pdf).split('\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() > 2);
        for (qsizetype page = 1; page < pages.size(); ++page)
            QVERIFY2(pages[page].contains(QRegularExpression("度数\\s+比例\\s+X\\s+Y")),
                     qPrintable(QStringLiteral("page %1").arg(page + 1)));
    }

    // The report as a printer takes it: nothing within 15 mm of the paper's edges; the table in
    // the middle of the page, each column's numbers ending in one line, so that the decimal
    // separators stand in line; the wheel in the middle too; no line of text over another;
    // every page numbered "第 N 页，
    // 共 M 页", and every page after the first headed with the report's name and inputs. For an
    // ordinary ring, one page, and for Y = 1e300, whose numbers wrap, many.
    void theReportIsLaidOutForPrinting() {
        const QString pdf = dir.filePath("report.pdf");
        for (const auto& [x, y] : {std::pair{"1", "360"}, std::pair{"1", "1e300"}}) {
            Press(x, y);
            QVERIFY(form->Actions().Print(pdf));
            const QList<PdfPage> pages = PdfWords(pdf);
            if (pages.isEmpty())
                QSKIP("poppler-utils' pdftotext is not installed to read the PDF");
            const double margin = 15 / 25.4 * 72 - 0.5;
            for (qsizetype n = 0; n < pages.size(); ++n) {
                const PdfPage& page = pages[n];
                const QString which = QStringLiteral("Y=%1, page %2").arg(y).arg(n + 1);
                const QRectF inside =
                    QRectF(QPointF(), page.size).adjusted(margin, margin, -margin, -margin);
                QString words;
                for (const PdfWord& w : page.words) {
                    words += w.text + ' ';
                    QVERIFY2(inside.contains(w.box), qPrintable(which + ": " + w.text));
                }
                // The report's own lines, the wheel picture's labels ("45/12.5%") aside: those
                // are placed by their ink, closer than the lines of text a PDF reader boxes.
                const auto own = [](const PdfWord& w) { return !w.text.contains('/'); };
                for (qsizetype a = 0; a < page.words.size(); ++a)
                    for (qsizetype b = a + 1; b < page.words.size(); ++b)
                        QVERIFY2(!own(page.words[a]) || !own(page.words[b]) ||
                                     !page.words[a]
                                          .box.adjusted(0.2, 0.2, -0.2, -0.2)
                                          .intersects(page.words[b].box),
                                 qPrintable(which + ": " + page.words[a].text + " over " +
                                            page.words[b].text));
                QVERIFY2(words.contains(
                             QStringLiteral("第 %1 页，共 %2 页").arg(n + 1).arg(pages.size())),
                         qPrintable(which + ": " + words.right(60)));
                if (n > 0)
                    QVERIFY2(
                        words.startsWith(QStringLiteral("Corvanel计算器 计算结果 X=1 Y=%1").arg(y)),
                        qPrintable(which + ": " + words.left(60)));
            }
            // The wheel in the middle of the first page: its labels as far from either side.
            double labelsLeft = 1e9;
            double labelsRight = 0;
            for (const PdfWord& w : pages[0].words) {
                if (!w.text.contains('/'))
                    continue;
                labelsLeft = std::min(labelsLeft, w.box.left());
                labelsRight = std::max(labelsRight, w.box.right());
            }
            QVERIFY2(std::abs(labelsLeft - (pages[0].size.width() - labelsRight)) < 10,
                     qPrintable(QStringLiteral("the wheel %1 from the left, %2 from the right")
                                    .arg(labelsLeft)
                                    .arg(pages[0].size.width() - labelsRight)));
            if (pages.size() == 1) {
                // The table's lines: the headings' and each division's, four words each, the
                // first and the last row among them. Each column's words end at one x.
                QList<QList<PdfWord>> lines;
                bool inTable = false;
                for (const PdfWord& w : pages[0].words) {
                    inTable = inTable || w.text == QStringLiteral("度数");
                    if (w.text.startsWith(QChar(0x7B2C))) // 第: the page's number, below it
                        break;
                    if (!inTable)
                        continue;
                    if (lines.isEmpty() ||
                        std::abs(lines.back().front().box.top() - w.box.top()) > 1)
                        lines.append(QList<PdfWord>());
                    lines.back().append(w);
                }
                QCOMPARE(lines.size(), corvanel::DivisionCount + 1); // and the headings
                const Cells expected = Expected();
                QCOMPARE(lines[1][0].text, expected[3][0]);
                QCOMPARE(lines.back()[3].text, expected.back()[3]);
                for (int column = 0; column < 4; ++column)
                    for (const QList<PdfWord>& line : lines) {
                        QCOMPARE(line.size(), 4);
                        QVERIFY2(std::abs(line[column].box.right() - lines[1][column].box.right()) <
                                     0.6,
                                 qPrintable(line[column].text + " out of line with " +
                                            lines[1][column].text));
                    }
                // In the middle of the page, the narrowest cells' padding aside.
                double left = 1e9;
                double right = 0;
                for (const QList<PdfWord>& line : lines) {
                    left = std::min(left, line.front().box.left());
                    right = std::max(right, line.back().box.right());
                }
                QVERIFY2(std::abs(left - (pages[0].size.width() - right)) < 4,
                         qPrintable(QStringLiteral("%1 from the left, %2 from the right")
                                        .arg(left)
                                        .arg(pages[0].size.width() - right)));
            } else {
                QVERIFY(y == QStringLiteral("1e300"));
            }
        }
    }

    // A file is written whole, or the old one stays byte for byte: on a full disk, each way of
    // writing gives a message with the path and the system's reason, and leaves nothing behind.
    void aFullDiskKeepsTheOldFile() {
        Press("1", "360");
        for (const auto& [name, save] : Savers()) {
            QTemporaryDir here;
            const QString path = here.filePath(name);
            Put(path, "the old file");
            SeenMessage seen;
            MessageWatcher watcher(seen);
            bool saved = true;
            {
                DiskFullPast limit(64);
                saved = save(path);
            }
            QVERIFY2(!saved, qPrintable(name));
            QVERIFY(seen.shown);
            QCOMPARE(seen.text,
                     QStringLiteral("无法保存文件“%1”：%2")
                         .arg(QDir::toNativeSeparators(path), corvanel::ui::SystemReason(EFBIG)));
            QCOMPARE(Contents(path), QByteArray("the old file"));
            QCOMPARE(Entries(here.path()), QStringList{name});
        }
    }

    // A file is replaced by renaming a new one over it, never rewritten in place: another name
    // of the old file (a hard link) keeps the old contents; the permissions stay. Names of 255
    // bytes, the most a name may have, are replaced too.
    void aFileIsReplacedWhole() {
        Press("1", "360");
        for (const auto& [name, save] : Savers()) {
            QTemporaryDir here;
            const QString path = here.filePath(name);
            Put(path, "the old file");
            QCOMPARE(::chmod(QFile::encodeName(path), 0640), 0);
            QCOMPARE(::link(QFile::encodeName(path), QFile::encodeName(path + ".link")), 0);
            QVERIFY2(save(path), qPrintable(name));
            QCOMPARE(Contents(path + ".link"), QByteArray("the old file"));
            QVERIFY(Contents(path) != "the old file");
            struct stat info = {};
            QCOMPARE(::stat(QFile::encodeName(path), &info), 0);
            QCOMPARE(info.st_mode & 07777, 0640u);
            const QString longest = here.filePath(QString(255 - name.size(), 'a') + name);
            QCOMPARE(QFile::encodeName(QFileInfo(longest).fileName()).size(), 255);
            QVERIFY(save(longest));
            QVERIFY2(save(longest), "replaced");
            QCOMPARE(Entries(here.path()).size(), 3);
        }
    }

    // A save is in place and on the disk before it is named: the new file is made beside the
    // target (not in TMPDIR, whose file system may be another), flushed to the disk before it
    // takes the target's name, and the folder flushed after, so that a crash at any moment
    // leaves the old file or the new one whole.
    void aSaveIsOnTheDiskBeforeItIsNamed() {
        Press("1", "360");
        QTemporaryDir here;
        QTemporaryDir elsewhere;
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(elsewhere.path()));
        for (const bool replacing : {false, true}) {
            const QString path = here.filePath("ring.csv");
            seen::calls.clear();
            seen::recording = true;
            const bool saved = form->Actions().SaveResults(path);
            seen::recording = false;
            QVERIFY(saved);
            const QStringList& calls = seen::calls;
            const auto first = [&](const QString& start) {
                for (qsizetype i = 0; i < calls.size(); ++i)
                    if (calls[i].startsWith(start))
                        return i;
                return qsizetype(-1);
            };
            const qsizetype flushed = first("fsync " + here.path() + "/");
            const qsizetype named = replacing ? first("rename ") : first("link " + path);
            const qsizetype folder = first("fsync " + here.path());
            QVERIFY2(flushed >= 0 && named > flushed, qPrintable(calls.join(", ")));
            QVERIFY2(calls.indexOf("fsync " + here.path(), named) > named,
                     qPrintable(calls.join(", ")));
            QVERIFY(folder >= 0);
            QCOMPARE(Entries(elsewhere.path()), QStringList{});
        }
        qputenv("TMPDIR", tmpdir);
    }

    // A target that cannot be replaced (immutable, or another user's in a sticky folder) gives
    // the message with the system's reason, and leaves the old bytes and nothing else.
    void aFailedRenameKeepsTheOldFile() {
        Press("1", "360");
        QTemporaryDir here;
        const QString path = here.filePath("ring.csv");
        Put(path, "the old file");
        SeenMessage seen;
        MessageWatcher watcher(seen);
        seen::renameFails = EPERM;
        QVERIFY(!form->Actions().SaveResults(path));
        QCOMPARE(seen.text,
                 QStringLiteral("无法保存文件“%1”：%2")
                     .arg(QDir::toNativeSeparators(path), corvanel::ui::SystemReason(EPERM)));
        QCOMPARE(Contents(path), QByteArray("the old file"));
        QCOMPARE(Entries(here.path()), QStringList{"ring.csv"});
    }

    // A save killed while the new file is being written leaves the old file and nothing else:
    // the new file has no name until it is complete.
    void aKilledSaveLeavesNothing() {
        QTemporaryDir here;
        const QString path = here.filePath("ring.csv");
        Put(path, "the old file");
        const pid_t child = fork();
        if (child == 0) {
            seen::killAtFsync = true;
            QString reason;
            corvanel::ui::WriteWholeFile(path, QByteArray(1 << 20, 'x'), &reason);
            std::_Exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QCOMPARE(Contents(path), QByteArray("the old file"));
        QCOMPARE(Entries(here.path()), QStringList{"ring.csv"});
    }

    // A file swapped by another process after the save looked at it and before it opens it is
    // not taken for what it was: a leftover that becomes a FIFO is not waited on (the save goes
    // on, the FIFO stays), and a file to be replaced that becomes a link to another file does
    // not lend the new file that file's attributes.
    void aFileSwappedBeforeItIsOpenedIsNotTakenForIt() {
        QTemporaryDir here;
        const QString path = here.filePath("ring.csv");
        const QByteArray leftover = ".corvanel-save-abcdefghijkl.tmp";
        Put(here.filePath(leftover), "\xEF\xBB\xBF\xE8\xBE\x93\xE5\x85\xA5X,");
        const timespec twoMinutesAgo{time(nullptr) - 120, 0};
        const timespec times[2] = {twoMinutesAgo, twoMinutesAgo};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(here.filePath(leftover)), times, 0), 0);
        seen::fifoAt = leftover.constData();
        QString reason;
        QVERIFY2(corvanel::ui::WriteWholeFile(path, "new", &reason), qPrintable(reason));
        QVERIFY(!seen::fifoAt); // swapped as the save opened it
        QCOMPARE(std::exchange(seen::waitedOnFifo, 0), 0);
        QVERIFY(QFileInfo(here.filePath(leftover)).exists());

        const QByteArray other = QFile::encodeName(here.filePath("someone else's"));
        Put(QFile::decodeName(other), "theirs");
        if (::setxattr(other, "user.theirs", "yes", 3, 0) != 0)
            QSKIP("the test's folder has no user attributes");
        const QByteArray target = QFile::encodeName(path);
        seen::linkAt = target.constData();
        seen::linkTo = other.constData();
        QString said;
        const bool saved = corvanel::ui::WriteWholeFile(path, "newer", &said);
        QVERIFY(!seen::linkAt);
        seen::linkTo = nullptr;
        QVERIFY2(saved, qPrintable(said));
        QCOMPARE(Contents(path), QByteArray("newer"));
        QCOMPARE(Attribute(target, "user.theirs"), QByteArray());
        QCOMPARE(Contents(QFile::decodeName(other)), QByteArray("theirs"));
    }

    // A replaced file keeps everything but its contents: its mode, its access ACL (whose mask
    // the mode's group bits hold) and its extended attributes, as cp -a keeps them. Where the
    // file system of the test's folder has no ACLs or user attributes, the test says so.
    void aReplacedFileKeepsItsAclAndAttributes() {
        Press("1", "360");
        QTemporaryDir here;
        const QByteArray path = QFile::encodeName(here.filePath("ring.csv"));
        Put(QFile::decodeName(path), "the old file");
        QCOMPARE(::chmod(path, 0640), 0);
        // user::rw- user:nobody:rw- group::r-- group:users:r-- mask::rw- other::---
        const QByteArray acl = AclOf({{0x01, 6, ~0u},
                                      {0x02, 6, 65534},
                                      {0x04, 4, ~0u},
                                      {0x08, 4, 100},
                                      {0x10, 6, ~0u},
                                      {0x20, 0, ~0u}});
        if (::setxattr(path, "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
            ::setxattr(path, "user.x", "hello", 5, 0) != 0)
            QSKIP("the test's folder has no ACLs or user attributes");
        struct stat before = {};
        QCOMPARE(::stat(path, &before), 0);
        SeenMessage message; // a failed save says so, and the test goes on
        MessageWatcher watcher(message);
        QVERIFY2(form->Actions().SaveResults(QFile::decodeName(path)), qPrintable(message.text));
        QVERIFY(Contents(QFile::decodeName(path)).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(Attribute(path, "system.posix_acl_access"), acl);
        QCOMPARE(Attribute(path, "user.x"), QByteArray("hello"));
        struct stat after = {};
        QCOMPARE(::stat(path, &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
    }

    // A new file is made as any new file is: in a folder with a default ACL it gets the
    // permissions a file made there by another program gets, not the umask's.
    void aNewFileTakesTheFoldersDefaultAcl() {
        Press("1", "360");
        QTemporaryDir here;
        const QByteArray folder = QFile::encodeName(here.path());
        const QByteArray defaults = AclOf(
            {{0x01, 7, ~0u}, {0x02, 6, 65534}, {0x04, 5, ~0u}, {0x10, 7, ~0u}, {0x20, 0, ~0u}});
        if (::setxattr(folder, "system.posix_acl_default", defaults.data(), defaults.size(), 0))
            QSKIP("the test's folder has no ACLs");
        const int made = ::open(folder + "/touched", O_CREAT | O_WRONLY, 0666);
        QVERIFY(made >= 0);
        ::close(made);
        const QString saved = here.filePath("ring.csv");
        SeenMessage message;
        MessageWatcher watcher(message);
        QVERIFY2(form->Actions().SaveResults(saved), qPrintable(message.text));
        struct stat touched = {};
        struct stat ours = {};
        QCOMPARE(::stat(folder + "/touched", &touched), 0);
        QCOMPARE(::stat(QFile::encodeName(saved), &ours), 0);
        QCOMPARE(ours.st_mode, touched.st_mode);
        QCOMPARE(Attribute(QFile::encodeName(saved), "system.posix_acl_access"),
                 Attribute(folder + "/touched", "system.posix_acl_access"));
    }

    // File systems that answer otherwise still take a save, each refusal on its own: one that
    // keeps no modes (FUSE's vfat answers ENOSYS); a kernel that refuses AT_EMPTY_PATH, where the
    // unnamed file is named through /proc; a system without /proc either (a chroot), where a
    // named one is written instead, and removed on a failure.
    void fileSystemsThatAnswerOtherwise_data() {
        QTest::addColumn<int>("fchmodFails");
        QTest::addColumn<bool>("noEmptyPath");
        QTest::addColumn<bool>("noProc");
        QTest::newRow("fchmod ENOSYS") << ENOSYS << false << false;
        QTest::newRow("fchmod ENOTSUP") << ENOTSUP << false << false;
        QTest::newRow("fchmod EPERM") << EPERM << false << false;
        QTest::newRow("AT_EMPTY_PATH refused") << 0 << true << false;
        QTest::newRow("no /proc") << 0 << false << true;
    }
    void fileSystemsThatAnswerOtherwise() {
        QFETCH(int, fchmodFails);
        QFETCH(bool, noEmptyPath);
        QFETCH(bool, noProc);
        Press("1", "360");
        QTemporaryDir here;
        // A new file is made as any other: its mode what the umask leaves of rw-rw-rw-.
        const mode_t umask = ::umask(022);
        const QString path = here.filePath("ring.csv");
        for (const bool replacing : {false, true}) {
            if (replacing)
                Put(path, "the old file");
            seen::fchmodFails = fchmodFails;
            seen::noEmptyPath = noEmptyPath;
            seen::noProc = noProc;
            seen::procLinks = 0;
            SeenMessage message;
            MessageWatcher watcher(message);
            const bool saved = form->Actions().SaveResults(path);
            seen::fchmodFails = 0;
            seen::noEmptyPath = false;
            seen::noProc = false;
            QVERIFY2(saved, qPrintable(message.text));
            if (noEmptyPath) // the unnamed file itself, named through /proc
                QCOMPARE(seen::procLinks, 1);
            QVERIFY(Contents(path).startsWith("\xEF\xBB\xBF"));
            QCOMPARE(Entries(here.path()), QStringList{"ring.csv"});
            struct stat st = {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            if (!replacing)
                QCOMPARE(st.st_mode & 07777, mode_t{0644});
        }
        ::umask(umask);
    }

    // A save killed between naming its new file and renaming it over the old one leaves that
    // file under a name of the program's own, for the blink between the two calls; the next save
    // into the folder removes it once it is over a minute old, and nothing else: not a name a
    // person gives a file (whatever it starts with, a newline at its end too), nor a file of
    // that pattern made a moment ago, nor one that does not hold what a save begins with.
    void aKilledSavesLeftoverGoesAtTheNextSave() {
        QTemporaryDir here;
        const QString path = here.filePath("ring.csv");
        Put(path, "the old file");
        const QByteArray table = "\xEF\xBB\xBF\xE8\xBE\x93\xE5\x85\xA5X,"; // BOM, 输入X
        const pid_t child = fork();
        if (child == 0) {
            seen::killAtRename = true;
            QString reason;
            corvanel::ui::WriteWholeFile(path, table + QByteArray(1 << 16, 'x'), &reason);
            std::_Exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QCOMPARE(Contents(path), QByteArray("the old file"));
        QStringList left = Entries(here.path());
        left.removeAll("ring.csv");
        QCOMPARE(left.size(), 1);
        QVERIFY2(QRegularExpression(R"(\A\.corvanel-save-[A-Za-z0-9]{12}\.tmp\z)")
                     .match(left[0])
                     .hasMatch(),
                 qPrintable(left[0]));
        const QString under = left[0];
        const QString fresh = under.left(under.size() - 5) + "Z.tmp"; // a save under way
        Put(here.filePath(fresh), table);
        const QStringList people{".corvanel-backup",
                                 ".corvanel-config",
                                 ".corvanel-notes1",
                                 ".corvanel-ABCDEF",
                                 ".corvanel-zzz999\n",
                                 under + "\n",
                                 ".corvanel-save-abcdefghijkl.tmp.csv"};
        for (const QString& name : people)
            Put(here.filePath(name), table);
        const QString notASave =
            ".corvanel-save-abcdefghijkl.tmp"; // the pattern, not a save's bytes
        Put(here.filePath(notASave), "a person's notes");
        const timespec twoMinutesAgo{time(nullptr) - 120, 0};
        for (const QString& name : people + QStringList{under, notASave}) {
            const timespec times[2] = {twoMinutesAgo, twoMinutesAgo};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(here.filePath(name)), times, 0), 0);
        }
        // Another save's, half a minute under way: younger than a minute, it stays.
        const timespec halfAMinuteAgo{time(nullptr) - 30, 0};
        const timespec times[2] = {halfAMinuteAgo, halfAMinuteAgo};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(here.filePath(fresh)), times, 0), 0);
        QString reason;
        QVERIFY(corvanel::ui::WriteWholeFile(path, QByteArray("new"), &reason));
        QStringList expected = people + QStringList{fresh, notASave, "ring.csv"};
        QStringList found = Entries(here.path());
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
    }

    // A link that another user plants in a folder everyone may write to, with the sticky bit
    // (/tmp), is not followed into a file of the saver's own, whether it names nothing yet (the
    // file would be made) or a file (it would be overwritten); the reason says why. The saver's
    // own link there is followed. Run as made-up users, 4242 the saver and 4343 another.
    void aLinkPlantedInASharedFolderIsNotFollowed() {
        QTemporaryDir here;
        QCOMPARE(::chmod(QFile::encodeName(here.path()), 0755), 0);
        const QString shared = here.filePath("tmp");
        const QString home = here.filePath("home4242");
        QVERIFY(QDir().mkdir(shared) && QDir().mkdir(home));
        QCOMPARE(::chmod(QFile::encodeName(shared), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(home), 4242, 4242), 0);
        QCOMPARE(::chmod(QFile::encodeName(home), 0700), 0);
        const QString planted = AsUser(4343, [&] {
            const bool made = ::symlink(QFile::encodeName(home + "/.xsessionrc"),
                                        QFile::encodeName(shared + "/report.csv")) == 0 &&
                              ::symlink(QFile::encodeName(home + "/notes.txt"),
                                        QFile::encodeName(shared + "/notes.csv")) == 0;
            return made ? QStringLiteral("planted") : QString::fromLocal8Bit(strerror(errno));
        });
        if (planted.isNull())
            QSKIP("changing users needs root");
        QCOMPARE(planted, QStringLiteral("planted"));
        QCOMPARE(AsUser(4242,
                        [&] {
                            Put(home + "/notes.txt", "the user's notes");
                            return SaveOutcome(shared + "/report.csv") + "|" +
                                   SaveOutcome(shared + "/notes.csv") + "|" +
                                   corvanel::ui::FileReplaced(shared + "/notes.csv");
                        }),
                 QStringLiteral("“%1/report.csv”是另一个用户放在共享文件夹“%1”中的符号链接，"
                                "为防有人借它改写您的文件，没有跟随它|"
                                "“%1/notes.csv”是另一个用户放在共享文件夹“%1”中的符号链接，"
                                "为防有人借它改写您的文件，没有跟随它|")
                     .arg(shared));
        QVERIFY(!QFileInfo::exists(home + "/.xsessionrc"));
        QCOMPARE(Contents(home + "/notes.txt"), QByteArray("the user's notes"));
        // The saver's own link, and a link of the folder's owner, are followed.
        QCOMPARE(AsUser(4242,
                        [&] {
                            return ::symlink(QFile::encodeName(home + "/mine.csv"),
                                             QFile::encodeName(shared + "/mine.csv")) == 0
                                       ? SaveOutcome(shared + "/mine.csv")
                                       : QStringLiteral("no link");
                        }),
                 QStringLiteral("saved"));
        QCOMPARE(::symlink(QFile::encodeName(home + "/root's.csv"),
                           QFile::encodeName(shared + "/root's.csv")),
                 0);
        QCOMPARE(AsUser(4242, [&] { return SaveOutcome(shared + "/root's.csv"); }),
                 QStringLiteral("saved"));
        QCOMPARE(Contents(home + "/mine.csv"), QByteArray("new"));
        QVERIFY(QFileInfo(shared + "/mine.csv").isSymLink());
        // A folder everyone may write to without the sticky bit is no /tmp: the system follows
        // another user's link there, and so does a save.
        const QString open = here.filePath("open");
        QVERIFY(QDir().mkdir(open));
        QCOMPARE(::chmod(QFile::encodeName(open), 0777), 0);
        QCOMPARE(AsUser(4343,
                        [&] {
                            return ::symlink(QFile::encodeName(home + "/open.csv"),
                                             QFile::encodeName(open + "/open.csv")) == 0
                                       ? QStringLiteral("planted")
                                       : QString::fromLocal8Bit(strerror(errno));
                        }),
                 QStringLiteral("planted"));
        QCOMPARE(AsUser(4242, [&] { return SaveOutcome(open + "/open.csv"); }),
                 QStringLiteral("saved"));
        QCOMPARE(Contents(home + "/open.csv"), QByteArray("new"));
    }

    // A replaced file keeps every mode bit but what a write into it clears, so that new contents
    // never carry an old privilege: the set-user-ID bit, the set-group-ID bit of a file its
    // group may run, and a file capability go; the sticky bit, a set-group-ID bit without the
    // group's right to run, and the other attributes stay. Saved by root and by a user alike.
    void aSaveClearsWhatAWriteClears() {
        QTemporaryDir here;
        QCOMPARE(::chmod(QFile::encodeName(here.path()), 0777), 0);
        // A file capability, cap_net_raw, as setcap writes it (VFS_CAP_REVISION_2).
        const std::array<std::uint32_t, 5> capability{0x02000000, 1u << 13, 0, 0, 0};
        const struct {
            mode_t before;
            mode_t after;
        } modes[] = {{04755, 0755},  {02755, 0755},  {06755, 0755},
                     {01755, 01755}, {02745, 02745}, {0640, 0640}};
        for (const uid_t saver : {uid_t{0}, uid_t{4242}}) {
            if (saver != 0 && ::geteuid() != 0)
                QSKIP("saving as another user needs root");
            for (const auto& [before, after] : modes) {
                const QString path =
                    here.filePath(QStringLiteral("%1-%2").arg(saver).arg(before, 0, 8));
                Put(path, "old");
                const QByteArray name = QFile::encodeName(path);
                QCOMPARE(::chown(name, saver, saver), 0);
                QCOMPARE(::chmod(name, before), 0);
                const bool capable = ::setxattr(name, "security.capability", capability.data(),
                                                sizeof capability, 0) == 0;
                const bool attributed = ::setxattr(name, "user.kept", "yes", 3, 0) == 0;
                const QString saved = saver == 0 ? SaveOutcome(path)
                                                 : AsUser(saver, [&] { return SaveOutcome(path); });
                QCOMPARE(saved, QStringLiteral("saved"));
                struct stat now = {};
                QCOMPARE(::stat(name, &now), 0);
                QVERIFY2((now.st_mode & 07777) == after,
                         qPrintable(QStringLiteral("%1 as %2: %3, not %4")
                                        .arg(before, 0, 8)
                                        .arg(saver)
                                        .arg(now.st_mode & 07777, 0, 8)
                                        .arg(after, 0, 8)));
                QCOMPARE(now.st_uid, saver);
                if (capable)
                    QVERIFY(Attribute(name, "security.capability").isNull());
                if (attributed)
                    QCOMPARE(Attribute(name, "user.kept"), QByteArray("yes"));
            }
        }
    }

    // A replaced file keeps exactly its own permissions, an ACL or none: in a folder whose
    // default ACL gives another user rights, a file that had no ACL has none after a save, and
    // its mode stays; only a new file takes the folder's default.
    void aReplacedFileKeepsExactlyItsPermissions() {
        QTemporaryDir here;
        const QByteArray folder = QFile::encodeName(here.path());
        // user::rwx user:4343:rwx group::r-x mask::rwx other::---
        const QByteArray defaults = AclOf(
            {{0x01, 7, ~0u}, {0x02, 7, 4343}, {0x04, 5, ~0u}, {0x10, 7, ~0u}, {0x20, 0, ~0u}});
        if (::setxattr(folder, "system.posix_acl_default", defaults.data(), defaults.size(), 0))
            QSKIP("the test's folder has no ACLs");
        const QString path = here.filePath("ring.csv");
        Put(path, "old");
        QCOMPARE(::removexattr(QFile::encodeName(path), "system.posix_acl_access"), 0);
        QCOMPARE(::chmod(QFile::encodeName(path), 0600), 0);
        QCOMPARE(SaveOutcome(path), QStringLiteral("saved"));
        QVERIFY(Attribute(QFile::encodeName(path), "system.posix_acl_access").isNull());
        struct stat now = {};
        QCOMPARE(::stat(QFile::encodeName(path), &now), 0);
        QCOMPARE(now.st_mode & 07777, mode_t{0600});
        QCOMPARE(SaveOutcome(here.filePath("new.csv")), QStringLiteral("saved"));
        QVERIFY(!Attribute(QFile::encodeName(here.filePath("new.csv")), "system.posix_acl_access")
                     .isNull());
    }

    // Where the new file cannot take the old one's ACL or an extended attribute of it, the save
    // is made and says what was not kept, in the window as a message; each refused on its own,
    // and a save that keeps all says nothing.
    void whatAReplacedFileCannotKeepIsSaid_data() {
        QTest::addColumn<QString>("refused"); // the attributes the new file may not have
        QTest::addColumn<QString>("notKept");
        QTest::newRow("all kept") << QString() << QString();
        QTest::newRow("the ACL") << "system.posix_acl_access"
                                 << "访问控制列表（ACL）";
        QTest::newRow("an attribute") << "user."
                                      << "扩展属性“user.origin”";
    }
    void whatAReplacedFileCannotKeepIsSaid() {
        QFETCH(QString, refused);
        QFETCH(QString, notKept);
        QTemporaryDir here;
        const QString path = here.filePath("ring.csv");
        Put(path, "old");
        const QByteArray name = QFile::encodeName(path);
        // user::rw- user:4343:rw- group::r-- mask::rw- other::---
        const QByteArray acl = AclOf(
            {{0x01, 6, ~0u}, {0x02, 6, 4343}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}});
        if (::setxattr(name, "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
            ::setxattr(name, "user.origin", "scanner", 7, 0) != 0)
            QSKIP("the test's folder has no ACLs or no user attributes");
        const QByteArray refusedName = refused.toLatin1();
        seen::attributeRefused = refused.isEmpty() ? nullptr : refusedName.constData();
        QString reason;
        QString said = QStringLiteral("unset");
        const bool saved = corvanel::ui::WriteWholeFile(path, QByteArray("new"), &reason, &said);
        seen::attributeRefused = nullptr;
        QVERIFY2(saved, qPrintable(reason));
        QCOMPARE(said, notKept);
        QCOMPARE(Contents(path), QByteArray("new"));
        QCOMPARE(Attribute(name, "user.origin").isNull(), refused == "user.");
        QCOMPARE(Attribute(name, "system.posix_acl_access").isNull(),
                 !refused.isEmpty() && refused != "user.");
        // Without its ACL, the owning group has what its own entry gave it, not the mask.
        struct stat now = {};
        QCOMPARE(::stat(name, &now), 0);
        QCOMPARE(now.st_mode & 0777, refused == "system.posix_acl_access" ? 0640u : 0660u);
        // In the window: the save is made, and a message names what was not kept.
        Press("1", "360");
        seen::attributeRefused = refused.isEmpty() ? nullptr : refusedName.constData();
        QCOMPARE(::setxattr(name, "user.origin", "scanner", 7, 0), 0);
        QCOMPARE(::setxattr(name, "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
        SeenMessage message;
        {
            MessageWatcher watcher(message);
            QVERIFY(form->Actions().SaveResults(path));
        }
        seen::attributeRefused = nullptr;
        QCOMPARE(message.shown, !notKept.isEmpty());
        if (message.shown)
            QCOMPARE(message.text,
                     QStringLiteral("已保存“ring.csv”，但没能保留原文件的%1。").arg(notKept));
    }

    // A target the user may not write, or another user's, is not replaced, and the reason
    // says which; a folder that takes no new file is named, with where else to save.
    void aFileThatIsNotTheSaversIsNotReplaced() {
        QTemporaryDir here;
        QCOMPARE(::chmod(QFile::encodeName(here.path()), 0777), 0);
        const QString readOnly = here.filePath("x.csv");
        Put(readOnly, "read only");
        QCOMPARE(::chmod(QFile::encodeName(readOnly), 0444), 0);
        QCOMPARE(SaveOutcome(readOnly), QStringLiteral("“x.csv”是只读文件，没有替换。"));
        QCOMPARE(Contents(readOnly), QByteArray("read only"));
        if (::geteuid() != 0)
            QSKIP("another user's files need root to make");
        QCOMPARE(::chown(QFile::encodeName(readOnly), 4242, 4242), 0);
        const QString others = here.filePath("theirs.csv");
        Put(others, "another's");
        QCOMPARE(::chown(QFile::encodeName(others), 4343, 4343), 0);
        QCOMPARE(::chmod(QFile::encodeName(others), 0666), 0);
        const QString closed = here.filePath("closed");
        QVERIFY(QDir().mkdir(closed));
        Put(closed + "/mine.csv", "mine");
        QCOMPARE(::chown(QFile::encodeName(closed + "/mine.csv"), 4242, 4242), 0);
        QCOMPARE(::chown(QFile::encodeName(closed), 4242, 4242), 0);
        QCOMPARE(::chmod(QFile::encodeName(closed), 0555), 0);
        QCOMPARE(AsUser(4242,
                        [&] {
                            return SaveOutcome(readOnly) + "|" + SaveOutcome(others) + "|" +
                                   SaveOutcome(closed + "/mine.csv");
                        }),
                 QStringLiteral("“x.csv”是只读文件，没有替换。|"
                                "“theirs.csv”属于用户“4343”，替换后会成为您的文件，没有替换。|"
                                "不能在文件夹“%1”中新建文件（%2），请保存到别的文件夹")
                     .arg(closed, corvanel::ui::SystemReason(EACCES)));
        QCOMPARE(Contents(others), QByteArray("another's"));
        QCOMPARE(Contents(closed + "/mine.csv"), QByteArray("mine"));
    }

    // A symbolic link is followed to the file it names, through a chain of them, whether or not
    // that file is there yet; every link stays a link. A loop of links is refused.
    void linksAreFollowedToTheirFile_data() {
        QTest::addColumn<QStringList>("links"); // "name target", the first saved to
        QTest::addColumn<QString>("file");      // where the ring goes; empty: refused
        QTest::newRow("to a file") << QStringList{"link.csv file.csv"} << "file.csv";
        QTest::newRow("to no file yet") << QStringList{"link.csv new.csv"} << "new.csv";
        QTest::newRow("a chain to no file yet")
            << QStringList{"chain.csv chain2.csv", "chain2.csv ../other/end.csv"}
            << "../other/end.csv";
        QTest::newRow("absolute") << QStringList{"link.csv %1/file.csv"} << "file.csv";
        QTest::newRow("a loop") << QStringList{"a.csv b.csv", "b.csv a.csv"} << QString();
        // As many links as the system itself follows in a path, and no more (Linux: 40).
        QStringList chain;
        for (int i = 1; i < 40; ++i)
            chain << QStringLiteral("c%1.csv c%2.csv").arg(i).arg(i + 1);
        chain << QStringLiteral("c40.csv file.csv");
        QTest::newRow("a chain of 40") << chain << "file.csv";
    }
    void linksAreFollowedToTheirFile() {
        QFETCH(QStringList, links);
        QFETCH(QString, file);
        Press("1", "360");
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("here") && QDir(root.path()).mkdir("other"));
        const QString here = root.filePath("here");
        Put(here + "/file.csv", "the old file");
        for (const QString& link : links) {
            const QStringList parts = QString(link).replace("%1", here).split(' ');
            QCOMPARE(
                ::symlink(QFile::encodeName(parts[1]), QFile::encodeName(here + "/" + parts[0])),
                0);
        }
        const QString saved = here + "/" + links.first().section(' ', 0, 0);
        SeenMessage seen;
        MessageWatcher watcher(seen);
        QCOMPARE(form->Actions().SaveResults(saved), !file.isEmpty());
        for (const QString& link : links)
            QVERIFY2(QFileInfo(here + "/" + link.section(' ', 0, 0)).isSymLink(), qPrintable(link));
        if (file.isEmpty()) {
            QVERIFY(seen.text.contains(corvanel::ui::SystemReason(ELOOP)));
            return;
        }
        QVERIFY(Contents(here + "/" + file).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(Entries(here).size(), links.size() + (file == "new.csv" ? 2 : 1));
    }

    // In the history window, Ctrl+S saves its table and Ctrl+Shift+C copies it, as its buttons
    // do (their tooltips say so).
    void theHistorysShortcuts() {
        Press("1", "360");
        auto& history = form->ShowHistory();
        history.activateWindow(); // its keys are its own while it is active
        QTRY_COMPARE(QApplication::activeWindow(), &history);
        auto* list = history.findChild<QTreeView*>();
        list->setFocus();
        QString asked;
        AnswerNextDialog<QFileDialog>([&asked](QFileDialog* dialog) {
            asked = dialog->windowTitle();
            dialog->reject();
        });
        QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, QStringLiteral("保存历史记录"));
        history.activateWindow(); // as the system gives it back once the dialog is gone
        QTRY_COMPARE(QApplication::activeWindow(), &history);
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("输入X\t"));
        QStringList tips;
        for (QPushButton* button : history.findChildren<QPushButton*>())
            tips << button->toolTip();
        QVERIFY2(tips.join(' ').contains("Ctrl+S") && tips.join(' ').contains("Ctrl+Shift+C"),
                 qPrintable(tips.join(" | ")));
    }

    // 打印 offers the system's printers, without the dialog's own print to a file (which opens
    // the file to check it, and would wait for ever on a FIFO); with no printer it asks for a
    // PDF file as 打印到PDF文件 does.
    void printOffersThePrintersOnly() {
        Press("1", "360");
        QString opened;
        AnswerNextDialog<QDialog>([&opened](QDialog* dialog) {
            opened = dialog->metaObject()->className();
            if (auto* print = qobject_cast<QPrintDialog*>(dialog))
                QVERIFY(!print->testOption(QAbstractPrintDialog::PrintToFile));
            else
                opened += " " + dialog->windowTitle();
            dialog->reject();
        });
        QVERIFY(!form->Actions().Print());
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            QCOMPARE(opened, QStringLiteral("QFileDialog 打印到PDF文件"));
        else
            QCOMPARE(opened, QStringLiteral("QPrintDialog"));
    }

    // A print to a PDF file suggests what a save suggests: the folder last saved or printed to
    // in this run, and a name that carries the inputs.
    void printSuggestsANameAndAFolder() {
        Press("100", "360");
        QTemporaryDir here;
        QVERIFY(form->Actions().SaveResults(here.filePath("ring.csv")));
        QString suggested;
        AnswerNextDialog<QFileDialog>([&suggested](QFileDialog* dialog) {
            suggested = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        QVERIFY(!form->Actions().AskPrintToPdf());
        QCOMPARE(suggested, here.filePath("corvanel-X100-Y360.pdf"));
    }

    // The PDF file is asked for and checked as every save is, before anything opens it: a FIFO
    // is refused with a message, never opened; a dangling link is followed to the report's new
    // file and stays a link; an existing PDF is replaced only when the user says so.
    void printingToAFileIsASave() {
        Press("1", "360");
        QTemporaryDir here;
        const QString fifo = here.filePath("fifo.pdf");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo), 0600), 0);
        const QString link = here.filePath("link.pdf");
        QCOMPARE(::symlink("report.pdf", QFile::encodeName(link)), 0);
        // The name typed into the dialog; the messages and questions answered as set.
        const auto printTo = [&](const QString& path) {
            AnswerNextDialog<QFileDialog>([path](QFileDialog* dialog) {
                dialog->selectFile(path);
                QMetaObject::invokeMethod(dialog, "accept"); // as the 保存 button does
                if (dialog->isVisible())
                    dialog->reject();
            });
            return form->Actions().AskPrintToPdf();
        };
        QString said;
        AnswerMessagesBy(Qt::Key_Return, &said);
        QVERIFY(!printTo(fifo)); // no question: a FIFO is never replaced
        QVERIFY2(said.startsWith(QStringLiteral("无法保存文件“%1”").arg(fifo)), qPrintable(said));
        said.clear();
        QVERIFY(printTo(link)); // nothing there yet: no question
        QVERIFY(said.isEmpty());
        QVERIFY(QFileInfo(link).isSymLink());
        const QByteArray report = Contents(here.filePath("report.pdf"));
        QVERIFY(report.startsWith("%PDF-"));
        QCOMPARE(Entries(here.path()), QStringList({"fifo.pdf", "link.pdf", "report.pdf"}));
        // An existing PDF: asked about first; Enter (取消 the default) and Esc keep its bytes,
        // 替换 replaces it.
        const QString kept = here.filePath("kept.pdf");
        Put(kept, "the old report");
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            said.clear();
            AnswerMessagesBy(key, &said);
            QVERIFY(!printTo(kept));
            QCOMPARE(said, QStringLiteral("“kept.pdf”已存在。\n要替换它吗？"));
            QCOMPARE(Contents(kept), QByteArray("the old report"));
        }
        AnswerMessagesBy(QStringLiteral("替换"));
        QVERIFY(printTo(kept));
        QVERIFY(Contents(kept).startsWith("%PDF-"));
        corvanel::ui::AnswerMessagesWith({});
    }

    // The dialogs keep nothing: Qt's file dialog writes no settings of its own (the folders it
    // visited) where the user's settings would go.
    void theDialogsKeepNoSettings() {
        // Qt's settings, in either format it may open them in, have no file that can be.
        QVERIFY(QSettings(QSettings::UserScope, "QtProject").fileName().startsWith("/dev/null/"));
        QVERIFY(QSettings(QSettings::IniFormat, QSettings::UserScope, "QtProject")
                    .fileName()
                    .startsWith("/dev/null/"));
        QTemporaryDir config;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        AnswerNextDialog<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        corvanel::ui::AskSavePath(form, "saving", dir.filePath("ring.csv"),
                                  {corvanel::ui::CsvFile});
        QCOMPARE(Entries(config.path()), QStringList{});
        qputenv("XDG_CONFIG_HOME", before);
    }

    // What cannot be written is refused by every way of saving, with a message that names the
    // path and gives a reason, and is left as it was, nothing beside it: a FIFO (writing into
    // it would wait for a reader for ever), a folder or a device (replacing it would destroy
    // it), a path through a file that is no folder.
    void whatCannotBeWrittenIsRefused_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("a FIFO") << "fifo.csv";
        QTest::newRow("a folder") << "folder.png";
        QTest::newRow("a device") << "/dev/null";
        QTest::newRow("through a file") << "not-a-folder/ring.csv";
    }
    void whatCannotBeWrittenIsRefused() {
        QFETCH(QString, target);
        Press("1", "360");
        QTemporaryDir here;
        QCOMPARE(::mkfifo(QFile::encodeName(here.filePath("fifo.csv")), 0600), 0);
        QVERIFY(QDir(here.path()).mkdir("folder.png"));
        Put(here.filePath("not-a-folder"), "");
        const QStringList before = Entries(here.path());
        const QString path = target.startsWith('/') ? target : here.filePath(target);
        for (const auto& [name, save] : Savers()) {
            SeenMessage seen;
            MessageWatcher watcher(seen);
            QVERIFY2(!save(path), qPrintable(name));
            const QString start =
                QStringLiteral("无法保存文件“%1”：").arg(QDir::toNativeSeparators(path));
            QVERIFY2(seen.text.startsWith(start) && seen.text.size() > start.size(),
                     qPrintable(seen.text));
        }
        QCOMPARE(Entries(here.path()), before);
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(here.filePath("fifo.csv")), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QVERIFY(QFileInfo(here.filePath("folder.png")).isDir());
        QCOMPARE(::stat("/dev/null", &info), 0);
        QVERIFY(S_ISCHR(info.st_mode));
    }

    // The save dialog asks about replacing the file of the final name, its suffix added: typed
    // "wheel" where wheel.png exists, or "ring.txt" where ring.txt.csv exists, it asks before
    // anything is written, and Enter, Esc and 取消 keep the file; 替换 replaces it. A link is
    // named with the file it leads to, the one replaced.
    void theDialogAsksAboutTheFinalName() {
        Press("1", "360");
        QTemporaryDir here;
        const QString png = here.filePath("wheel.png");
        const QString csv = here.filePath("ring.txt.csv");
        Put(png, "the old picture");
        Put(csv, "the old table");
        // Typed into the name's box, as a user types it: selectFile leaves a box that has the
        // focus as it is.
        const auto typed = [&](const QString& name, int entry) {
            AnswerNextDialog<QFileDialog>([&here, name](QFileDialog* dialog) {
                dialog->setDirectory(here.path());
                auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(box);
                box->setText(name);
                QMetaObject::invokeMethod(dialog, "accept"); // as the 保存 button does
            });
            QMenu* menu = RightClickOnThePicture();
            menu->actions().at(entry)->trigger(); // 保存结果… or 保存图片…
        };
        for (const auto& [name, entry, path, old] :
             {std::tuple{QStringLiteral("wheel"), 2, png, QByteArray("the old picture")},
              std::tuple{QStringLiteral("ring.txt"), 1, csv, QByteArray("the old table")}}) {
            for (const std::variant<Qt::Key, QString>& answer :
                 {std::variant<Qt::Key, QString>(Qt::Key_Return),
                  std::variant<Qt::Key, QString>(Qt::Key_Escape),
                  std::variant<Qt::Key, QString>(QStringLiteral("取消"))}) {
                QString asked;
                AnswerMessagesBy(answer, &asked);
                typed(name, entry);
                QVERIFY2(asked.contains(QFileInfo(path).fileName()), qPrintable(asked));
                QCOMPARE(Contents(path), old);
            }
            AnswerMessagesBy(QStringLiteral("替换"));
            typed(name, entry);
            QVERIFY(Contents(path) != old);
        }
        // A link: the question names the file it leads to.
        const QString notes = here.filePath("notes.txt");
        Put(notes, "notes");
        QCOMPARE(::symlink("notes.txt", QFile::encodeName(here.filePath("link.csv"))), 0);
        QString asked;
        AnswerMessagesBy(Qt::Key_Escape, &asked);
        typed(QStringLiteral("link.csv"), 1);
        QCOMPARE(asked, QStringLiteral("“link.csv”是指向“%1”的链接。\n要替换“notes.txt”吗？")
                            .arg(QDir::toNativeSeparators(notes)));
        QCOMPARE(Contents(notes), QByteArray("notes"));
        corvanel::ui::AnswerMessagesWith({});
        QCOMPARE(Entries(here.path()),
                 QStringList({"link.csv", "notes.txt", "ring.txt.csv", "wheel.png"}));
    }

    void aboutSaysWhatItIs() {
        SeenMessage seen;
        MessageWatcher watcher(seen);
        form->Actions().ShowAbout();
        QVERIFY(seen.shown);
        QVERIFY(seen.text.contains("Corvanel") && seen.text.contains("1.00"));
        QVERIFY(seen.informativeText.contains("MIT"));
        QCOMPARE(seen.buttons, QStringList{"确定"});
    }
};

QTEST_MAIN(RingExportTest)
#include "RingExportTest.moc"
