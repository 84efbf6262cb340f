// The ring taken elsewhere: copied as a table, saved as CSV, the window saved as a picture, the
// ring printed as a report, and the About box, all from one right-click menu on the picture and
// the window's background. It is made on the first right-click or Ctrl+Shift+C, and so are its
// menu and its dialogs: the window starts without them.
//
// It takes the ring from the value of the last press, never from the boxes: what the user types
// into them after a press is not part of the ring.
#pragma once

#include "NumberText.h"
#include "Ring.h"
#include "RingReport.h"

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QPageLayout;
class QPoint;
class QWidget;

namespace corvanel::ui {

class RingExport : public QObject {
    Q_OBJECT

public:
    // Copies the ring anywhere in the window.
    static constexpr QKeyCombination CopyShortcut{Qt::ControlModifier | Qt::ShiftModifier,
                                                  Qt::Key_C};

    // window: what the picture saves show, and what the dialogs and messages stand over; wheel:
    // the picture the report shows; lastRing: the ring of the last press, null before the first;
    // showHistory: opens the window of the history; locale: the one the rings are computed in.
    RingExport(QWidget* window, QWidget* wheel, std::function<const Ring*()> lastRing,
               std::function<void()> showHistory, NumberLocale locale);

    // The right-click menu at a point of the screen. Its entries for the ring name it by its
    // inputs, and are disabled until a press has given one; 历史记录… opens the history.
    void ShowMenu(const QPoint& at);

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

    // Prints the last ring as a report, through the print dialog; or, given a file, into that
    // PDF without a dialog. A print to a file is written as SaveResults writes; a printer that
    // fails gives a message. False where nothing was printed.
    bool Print(const QString& pdfFile = {});

    void ShowAbout();

private:
    void AskSaveResults();
    void AskSavePicture();
    // The report of a ring, dated now.
    RingReport ReportOf(const Ring& ring) const;
    QByteArray ReportPdf(const Ring& ring, const QPageLayout& layout) const;

    QWidget* window_;
    QWidget* wheel_;
    std::function<const Ring*()> lastRing_;
    std::function<void()> showHistory_;
    NumberLocale locale_;
    QMenu* menu_ = nullptr;
    QList<QAction*> ringActions_; // the entries that need a ring
};

} // namespace corvanel::ui
