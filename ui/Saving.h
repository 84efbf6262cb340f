// Saving a file the user names: the dialog that asks for the name, and the writing with its
// message where it fails. Every file the window writes goes this way.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace corvanel::ui {

// A kind of file the dialog offers: its filter ("CSV 文件 (*.csv)") and its suffix ("csv").
struct FileKind {
    QString filter;
    QString suffix;
};

// Where a save dialog starts: the user's documents, with the name given.
QString SuggestedPath(const QString& name);

// The name to save under, asked for in a dialog titled `title`: with the kind's suffix where the
// name has none of the kinds', and, where a file of that final name exists, only once the user
// has said to replace it. Empty where the user gave none.
QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                    const QList<FileKind>& kinds);

// Writes the file whole or not at all (WriteWholeFile); where it cannot, a message over parent
// names the file and gives the reason, and false.
bool SaveWhole(QWidget* parent, const QString& path, const QByteArray& bytes);

} // namespace corvanel::ui
