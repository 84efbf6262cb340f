// The window's actions: the table of what the menus and keys do, the right-click menu on the
// picture and the window's background, the same entries at the end of every box's own text
// menu, and the window's shortcuts (ui/takeout/Shortcuts.h). Each way out is a function of its
// own (RingCopy, Saving, WindowPicture, ReportPrint, HelpBoxes); this asks for the file where
// one is needed and hands it the ring. It is made on the first right-click or shortcut, and so
// are its menu and its dialogs: the window starts without them.
//
// It takes the ring from the value of the last press, never from the boxes: what the user types
// into them after a press is not part of the ring.
#pragma once

#include "calc/Ring.h"
#include "ui/takeout/RingReport.h"

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace corvanel::ui {

class WindowActions : public QObject {
    Q_OBJECT

public:
    // What an entry of the menus does; the table in WindowActions.cpp gives each its text, key
    // and place.
    enum class Action {
        Calculate, // 计算's key: a shortcut of the window's, in no menu
        CopyRing,
        SaveResults,
        SavePicture,
        Print,
        PrintToPdf,
        History,
        Help,
        About,
        Quit
    };

    // window: what the picture saves show, and what the dialogs and messages stand over; wheel:
    // the picture the report shows; lastRing: the ring of the last press, null before the first;
    // showHistory: opens the window of the history. 退出 closes the window.
    WindowActions(QWidget* window, QWidget* wheel, std::function<const Ring*()> lastRing,
                  std::function<void()> showHistory);

    // The right-click menu at a point of the screen. Its entries for the ring name it by its
    // inputs, and are disabled until a press has given one; each shows its shortcut.
    void ShowMenu(const QPoint& at);
    // The same entries at the end of another menu (a box's own), after a separator.
    void AddEntriesTo(QMenu& menu);
    // The window's shortcuts, one for each action of the table that has a key: actions of the
    // window, so that each works anywhere in it, a box with the focus included, and not in
    // another window of the program's (the history's); each calls trigger with its action. By
    // action, null for one without a key. Made without the WindowActions, which is made on
    // first use.
    static constexpr std::size_t ActionCount = static_cast<std::size_t>(Action::Quit) + 1;
    using Shortcuts = std::array<QAction*, ActionCount>;
    static Shortcuts MakeShortcuts(QWidget* window, const std::function<void(Action)>& trigger);
    // Carries out an action as its shortcut asks: one that needs a ring does nothing before the
    // first but say so, in a note at the focused box (请先按“计算”): no box to close, nothing
    // written.
    void Trigger(Action action);

    // Puts the last ring on the clipboard as tab-separated text and as an HTML table. Nothing
    // before the first press.
    void CopyRing();

    // Writes the last ring as CSV, one table as the history and the command line write it (a
    // line of headings, then a row for each division carrying the ring's inputs), UTF-8 with a
    // byte-order mark, CRLF line ends, whole or not at all. A file that cannot be written gives a
    // message naming it and the reason; false then.
    bool SaveResults(const QString& path);

    // Writes the window as it stands: PNG at the screen's pixel ratio, or, for a name ending in
    // .pdf, a PDF page of lines and text. As SaveResults where the file cannot be written.
    bool SavePicture(const QString& path);

    // Prints the last ring as a report, through the print dialog, which offers the system's
    // printers; where the system has none, into a PDF file asked for as a save asks
    // (AskPrintToPdf). Given a file, prints into that PDF without a dialog, written as
    // SaveResults writes. A printer that fails gives a message. False where nothing was printed.
    bool Print(const QString& pdfFile = {});
    // The report into a PDF file, its name asked for in the save dialog, with the question
    // before a file is replaced and every check of a save: the print dialog offers no file of
    // its own. False where nothing was printed.
    bool AskPrintToPdf();

    // The menus' entry for an action, as the last ring has it (for the tests, which find an
    // entry by what it does).
    QAction* EntryOf(Action action);

    void ShowAbout();
    // A short help: what the wheel shows, which box of a pair is X and which Y, pointing at a
    // box, and the shortcuts.
    void ShowHelp();

private:
    // The note a shortcut for the ring gives before there is one.
    void SayNoRingYet() const;
    // The entries, made when first needed; their texts and enabled state as the last ring has
    // them.
    void UpdateEntries();
    // Carries out an action, as its entry or its key asks.
    void Run(Action action);
    void AskSaveResults();
    void AskSavePicture();
    // The report of a ring, dated now.
    RingReport ReportOf(const Ring& ring) const;

    QWidget* window_;
    QWidget* wheel_;
    std::function<const Ring*()> lastRing_;
    std::function<void()> showHistory_;
    QMenu* menu_ = nullptr;
    QList<QAction*> entries_; // every entry, null for a separator, in the menu's order
    Shortcuts byAction_{};    // the menus' entries by Action, null for one in no menu
};

} // namespace corvanel::ui
