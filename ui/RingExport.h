// The ring taken elsewhere: copied as a table, saved as CSV, the window saved as a picture or
// printed, and the About box, all from one right-click menu on the picture and the window's
// background. It is made on the first right-click or Ctrl+Shift+C, and so are its menu, its
// dialogs and the print support: the window starts without them.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPoint;

namespace corvanel::ui {

class Form1;

class RingExport : public QObject {
    Q_OBJECT

public:
    // Copies the ring anywhere in the window.
    static constexpr QKeyCombination CopyShortcut{Qt::ControlModifier | Qt::ShiftModifier,
                                                  Qt::Key_C};

    explicit RingExport(Form1* window);

    // The right-click menu at a point of the screen. Its entries for the ring are disabled until
    // a press has filled it.
    void ShowMenu(const QPoint& at);

    // Puts the ring on the clipboard as tab-separated text and as an HTML table, the boxes'
    // texts as they stand. Nothing before the first press.
    void CopyRing();

    // Writes the ring as CSV, UTF-8 with a byte-order mark. A file that cannot be written gives
    // a message naming it, and leaves nothing behind; false then.
    bool SaveResults(const QString& path);

    // Writes the window as it stands: PNG at the screen's pixel ratio, or, for a name ending in
    // .pdf, a PDF page of lines and text. As SaveResults where the file cannot be written.
    bool SavePicture(const QString& path);

    // Prints the window, scaled to the page, through the print dialog; or, given a file, into
    // that PDF without a dialog. Print support is loaded on the first use.
    bool Print(const QString& pdfFile = {});

    void ShowAbout();

private:
    void AskSaveResults();
    void AskSavePicture();
    void Refuse(const QString& path, const QString& reason);

    Form1* window_;
    QMenu* menu_ = nullptr;
    QList<QAction*> ringActions_; // the entries that need a ring
};

} // namespace corvanel::ui
