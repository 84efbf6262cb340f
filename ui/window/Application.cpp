#include "ui/window/Application.h"

#include "ui/boxes/Fonts.h"
#include "ui/boxes/MessageBox.h"
#include "ui/history/HistoryWindow.h"
#include "ui/wheel/WheelPicture.h"
#include "ui/window/Form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QList>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanel::ui {

namespace {

// The Debian package that gives the window a face for its Chinese text.
constexpr char ChineseFontPackage[] = "fonts-noto-cjk";

// Messages the window system prints while the application object is made: held back, since
// should the display not open, one line says all; otherwise passed on as they came.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::optional<QList<HeldMessage>> heldMessages; // while they are held

QByteArray Environment(const char* name, const char* unset) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QByteArray(unset) : value;
}

// What could not be opened, and what to do, from the settings Qt chose the window system by.
QByteArray WindowSystemFailure() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool wayland = platform.startsWith("wayland") ||
                         (platform.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland");
    if (wayland)
        return "cannot connect to the Wayland compositor \"" +
               Environment("WAYLAND_DISPLAY", "wayland-0") +
               "\": start Corvanel in a running Wayland session, or set WAYLAND_DISPLAY to one";
    if ((platform.isEmpty() || platform.startsWith("xcb")) && qgetenv("DISPLAY").isEmpty())
        return "no display is set: start Corvanel in a running desktop session, or set DISPLAY "
               "to an X display";
    if (platform.isEmpty() || platform.startsWith("xcb"))
        return "cannot open the X display \"" + qgetenv("DISPLAY") +
               "\": start Corvanel in a running desktop session, or set DISPLAY to one";
    return "the window system \"" + platform +
           "\" is not available: unset QT_QPA_PLATFORM or name one that is installed";
}

void HoldWindowSystemMessages(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "corvanel: %s\n", WindowSystemFailure().constData());
        std::fflush(stderr);
        RunFolder::RemoveNow();
        std::_Exit(1); // no abort, no core: there is nothing to debug
    }
    if (heldMessages) // the handler is set only while they are held
        heldMessages->push_back({type, QByteArray(context.category), text});
}

// The program keeps no settings, but Qt's file dialog keeps the folders it visited in
// ~/.config/QtProject.conf. Qt's settings are pointed where no file can be: under /dev/null,
// which is no folder, so that nothing is read from or written to the disk for them.
void KeepNoSettings() {
    const QString nowhere = QStringLiteral("/dev/null/corvanel-keeps-no-settings");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

// What a screen reader is told of the window and the picture, beyond Qt's own: the window is a
// frame, as every desktop program's main window is (a plain widget would be told as a filler),
// and the picture a graphic with a name and what it shows. Made only when a screen reader asks.
// The text boxes tell theirs themselves (ui/boxes/BoxAccessible.h).
class WheelAccessible : public QAccessibleWidget {
public:
    explicit WheelAccessible(QWidget* wheel) : QAccessibleWidget(wheel, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QStringLiteral("轮盘");
        if (t == QAccessible::Description)
            return QStringLiteral("%1 个分度的轮盘：从左侧的 360/100%2 起顺时针，每个分度的标签"
                                  "写着它的度数和占圆周的百分比，旁边是它的一对结果框")
                .arg(DivisionCount)
                .arg(QLatin1Char('%'));
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleOf(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Asked for each class of the object's, most derived first: answered for that one alone.
    const QMetaObject* kind = widget->metaObject();
    if (className != QLatin1String(kind->className()))
        return nullptr;
    if (kind == &Form1::staticMetaObject || kind == &HistoryWindow::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window); // a frame, named by its title
    if (kind == &WheelPicture::staticMetaObject)
        return new WheelAccessible(widget);
    return nullptr;
}

// Shift+F10 opens the focused widget's context menu, as the Menu key does: the keyboard's other
// way to a menu on the desktops, which Qt on Linux gives only to the Menu key. The menu is asked
// of the widget that has the key, at its cursor, as Qt asks it for that key.
class ShiftF10Menus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || QApplication::activePopupWidget())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &menu);
        return true;
    }
};

} // namespace

bool HasScreen() {
    if (QGuiApplication::primaryScreen())
        return true;
    std::fprintf(stderr,
                 "corvanel: the window system \"%s\" has no screen to show the window on: start "
                 "Corvanel in a running desktop session, or name another in QT_QPA_PLATFORM\n",
                 qPrintable(QGuiApplication::platformName()));
    std::fflush(stderr);
    return false;
}

namespace {

// The folder RunFolder made, while it is there.
QByteArray& MadeRunFolder() {
    static QByteArray made;
    return made;
}

// Whether a folder is one a program may keep its run's files in: the user's own, that only the
// user may enter, as Qt asks of it.
bool UsableRunFolder(const QByteArray& path) {
    struct stat folder = {};
    return !path.isEmpty() && ::stat(path.constData(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_uid == ::geteuid() && (folder.st_mode & 0777) == 0700;
}

// Whether TMPDIR names a folder to make the run's folder in.
bool UsableTemporary(const QByteArray& path) {
    struct stat folder = {};
    return !path.isEmpty() && ::stat(path.constData(), &folder) == 0 && S_ISDIR(folder.st_mode);
}

// The folder's path where a signal handler may read it, and the signals that end a run (a
// session's end, Ctrl+C, a closed terminal): each removes the folder, empty as Qt leaves it,
// then ends the run as it would have.
char signalledFolder[PATH_MAX] = {};
constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};

void RemoveAndEnd(int signal) {
    ::rmdir(signalledFolder); // what a handler may do; anything left in it stays
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Removes one entry of the run's folder, as nftw finds them, deepest first.
int RemoveEntry(const char* path, const struct stat*, int kind, FTW*) {
    [[maybe_unused]] const int removed = kind == FTW_DP ? ::rmdir(path) : ::unlink(path);
    return 0; // on to the next, whatever could not go
}

} // namespace

RunFolder::RunFolder() {
    if (UsableRunFolder(qgetenv("XDG_RUNTIME_DIR")))
        return;
    const QByteArray temporary = qgetenv("TMPDIR");
    QByteArray name =
        (UsableTemporary(temporary) ? temporary : QByteArray("/tmp")) + "/corvanel-run-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr)
        return; // Qt makes its own, as it would have
    MadeRunFolder() = name;
    qputenv("XDG_RUNTIME_DIR", name);
    if (static_cast<std::size_t>(name.size()) < sizeof signalledFolder) {
        std::copy(name.begin(), name.end(), signalledFolder);
        for (const int signal : EndingSignals)
            if (std::signal(signal, RemoveAndEnd) == SIG_IGN)
                std::signal(signal, SIG_IGN); // ignored by the caller: ignored still
    }
}

RunFolder::~RunFolder() {
    RemoveNow();
}

void RunFolder::RemoveNow() {
    QByteArray& made = MadeRunFolder();
    if (made.isEmpty())
        return;
    // Whatever is in it first, the deepest first; links removed, not followed.
    constexpr int OpenFolders = 16;
    ::nftw(made.constData(), RemoveEntry, OpenFolders, FTW_DEPTH | FTW_PHYS);
    made.clear();
    for (const int signal : EndingSignals)
        if (std::signal(signal, SIG_DFL) == SIG_IGN)
            std::signal(signal, SIG_IGN);
}

void StartNoSessionBus() {
    // An empty address is no address: libdbus takes it as unset, and would autolaunch a bus.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus = {};
    if (!runtime.isEmpty() && ::stat(runtime + "/bus", &bus) == 0 && S_ISSOCK(bus.st_mode))
        return; // the user's bus, which libdbus finds there itself
    // An address of no bus: libdbus gives up on it at once, where an unset one would have it
    // autolaunch a bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void CatchWindowSystemFailure() {
    heldMessages.emplace();
    qInstallMessageHandler(HoldWindowSystemMessages);
}

void SetUpApplication() {
    if (heldMessages) {
        qInstallMessageHandler(nullptr);
        for (const HeldMessage& m : *heldMessages) {
            const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
            qt_message_output(m.type, context, m.text);
        }
        heldMessages.reset();
    }

    // A file grown past the size limit the user's shell set (ulimit -f) is a save that fails,
    // with its message and the old file kept whole, not the end of the window and of the
    // session's history.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(CORVANEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVANEL_APP_ID));
    QApplication::setFont(DefaultUiFont());
    KeepNoSettings();
    QAccessible::installFactory(AccessibleOf);
    qApp->installEventFilter(new ShiftF10Menus(qApp));

    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // not installed: Qt's own texts stay English

    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        std::fprintf(stderr,
                     "corvanel: no installed font can show Chinese, so the window's captions "
                     "will not be readable; install one, for example: apt install %s\n",
                     ChineseFontPackage);
}

} // namespace corvanel::ui
