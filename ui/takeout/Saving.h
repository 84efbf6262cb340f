// Saving a file the user names: the dialog that asks for the name, and the writing with its
// message where it fails. Every file the window writes goes this way.
#pragma once

#include "calc/Ring.h"
#include "files/WholeFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace corvanel::ui {

// A kind of file the dialog offers: its filter ("CSV 文件 (*.csv)") and its suffix ("csv").
struct FileKind {
    QString filter;
    QString suffix;
};

// A table saved for a spreadsheet.
inline const FileKind CsvFile{QStringLiteral("CSV 文件 (*.csv)"), QStringLiteral("csv")};

// A file name for what a ring gives, carrying its inputs ("corvanel-X100-Y360.csv"): each cut
// to a few dozen characters, and every character that a file name cannot hold or that other
// systems refuse (a slash, a control character, \ : * ? " < > |) given as "_"; "corvanel.csv"
// without a ring.
QString SuggestedName(const Ring* ring, const QString& suffix);

// Where a save dialog starts, with the name given: the folder last saved to while the program
// runs, else the user's documents.
QString SuggestedPath(const QString& name);

// The name to save under, asked for in a dialog titled `title`: with the kind's suffix where the
// name has none of the kinds', and, where a file of that final name exists, only once the user
// has said to replace it. Empty where the user gave none.
QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                    const QList<FileKind>& kinds);

// Asks over parent whether to replace the file at path, naming it: true where the user said to.
bool AskReplace(QWidget* parent, const QString& title, const QString& path);

// Writes the file whole or not at all (WriteWholeFile); where it cannot, a message over parent
// names the file and gives the reason, and false. Where the file replaced had an ACL or an
// extended attribute the new one could not keep, a message over parent says so, naming each:
// the save is made, true.
bool SaveWhole(QWidget* parent, const QString& path, const QByteArray& bytes);

// The same, the contents written a piece at a time.
bool SaveWhole(QWidget* parent, const QString& path, const FileContents& contents);

// Saves rings as one CSV table, as every table the window saves is framed: UTF-8 with a
// byte-order mark, CRLF line ends, a line of headings, then a row for each division of each
// ring carrying its inputs, in the first ring's locale; written a ring at a time (a thousand
// rings of long inputs would make gigabytes), whole or not at all (SaveWhole). False where
// nothing was written, or there is no ring.
bool SaveCsvTable(QWidget* parent, const QString& path, std::span<const Ring* const> rings);

// The message that a file could not be saved, naming it and giving the reason.
void ShowCannotSave(QWidget* parent, const QString& path, const QString& reason);

} // namespace corvanel::ui
