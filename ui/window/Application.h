// What the program sets up around its window: the application object's name, font and
// translations, and a clear end where the window system cannot be reached.
#pragma once

namespace corvanel::ui {

// Makes a failure to open the display end the program with one line on stderr that names the
// display or window system and says what to do, and exit status 1, in place of Qt's abort and
// its advice to reinstall. Call once, before the QApplication is made.
void CatchWindowSystemFailure();

// Where the environment names no D-Bus session bus (unset or empty) and none listens at
// $XDG_RUNTIME_DIR/bus, tells the D-Bus library so, before anything asks for one: it would
// otherwise start one by dbus-launch, which outlives the program and leaves its files behind.
// The accessibility bridge and the platform theme then run without a bus. Where a bus is
// there, nothing changes. Call once, before the QApplication is made.
void StartNoSessionBus();

// Where the environment names no runtime folder the program may use (XDG_RUNTIME_DIR unset, or
// not a folder of the user's own that only the user may enter), names a private one for the
// run, made here, in which Qt keeps what it must, and removed with all it holds when the run
// ends: Qt would otherwise make /tmp/runtime-$USER and leave it behind. Where the environment
// names a usable one, nothing changes. Made once, after StartNoSessionBus (which looks for the
// user's bus in the folder the environment names) and before the QApplication.
class RunFolder {
public:
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    // Removes the folder made for the run at once: for an end that runs no destructor.
    static void RemoveNow();
};

// The application's name, version, desktop file name and default font, and Qt's own texts (the
// boxes' context menu, the standard buttons) in Simplified Chinese, like the rest of the window,
// whatever the system's language. Where no installed font can show Chinese, says so on stderr
// with the package to install; the program runs on. Call once, after the QApplication exists.
void SetUpApplication();

// Whether the window system has a screen to show the window on; where it has none (the Linux
// framebuffer without a framebuffer device), says so in one line on stderr, naming the window
// system, so that the program can end with status 1 in place of Qt's abort.
bool HasScreen();

} // namespace corvanel::ui
