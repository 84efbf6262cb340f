/*
 * Suggests where to save, asks the user for the path and writes the file whole, telling the user
 * when that fails. A name from SuggestedName goes through SuggestedPath to AskSavePath, and the
 * path chosen there goes to SaveWhole or SaveCsv. Every write ends in the SaveWhole that takes a
 * FileContents; it alone sets LastFolder, from which the next suggestion starts.
 */
#include "Saving.h"

#include "MessageBox.h"
#include "Utf8.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace corvanel::ui {

namespace {

// The folder of the last file saved while the program runs: kept in memory alone, as the
// program keeps no settings.
QString& LastFolder() {
    // Handed out by reference so that SaveWhole can assign to it; empty until the first successful
    // save.
    static QString folder;
    return folder;
}

} // namespace

namespace {

// Characters of an input a suggested name carries at most.
constexpr qsizetype NamedInputLength = 40;

// Cuts first, then replaces one character by one, so the length stays within the limit: "1/3"
// becomes "1_3".
QString ForFileName(const std::string& input) {
    QString text = QString::fromUtf8(input).left(NamedInputLength);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return text;
}

} // namespace

// X of 100 and Y of 360 with the suffix csv give "corvanel-X100-Y360.csv"; without a ring the name
// is "corvanel.csv".
QString SuggestedName(const Ring* ring, const QString& suffix) {
    if (!ring)
        return QStringLiteral("corvanel.") + suffix;
    return QStringLiteral("corvanel-X%1-Y%2.%3")
        .arg(ForFileName(ring->xText), ForFileName(ring->yText), suffix);
}

QString SuggestedPath(const QString& name) {
    QString folder = LastFolder();
    // The remembered folder may have been removed since, so it is tested each time; after it come
    // the documents folder and then the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder + QLatin1Char('/') + name;
}

bool AskReplace(QWidget* parent, const QString& title, const QString& path) {
    QMessageBox box(QMessageBox::Warning, title,
                    QStringLiteral("“%1”已存在。\n要替换它吗？")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).fileName())),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("替换"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Cancel is the default, so pressing Enter by habit keeps the existing file.
    box.setDefaultButton(qobject_cast<QPushButton*>(box.buttons().last()));
    return ShowMessageBox(box) == replace;
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                    const QList<FileKind>& kinds) {
    QFileDialog dialog(parent, title, QFileInfo(suggested).path());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const FileKind& kind : kinds)
        filters << kind.filter;
    dialog.setNameFilters(filters);
    dialog.selectFile(QFileInfo(suggested).fileName());
    // Qt's own dialog adds the suffix before it asks about replacing a file.
    dialog.setDefaultSuffix(kinds.first().suffix);
    // A filter that is not in the list counts as the first kind.
    const auto kindOf = [&](const QString& filter) {
        const qsizetype i = filters.indexOf(filter);
        return kinds.at(i < 0 ? 0 : i);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(kindOf(filter).suffix);
    });
    if (ShowDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    // Lower case, so that "A.PDF" passes as it is; the suffixes in kinds must therefore be lower
    // case themselves.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FileKind& kind : kinds)
        if (suffix == kind.suffix)
            return path;
    // A dialog of the platform's gives the name as typed, and asked about that name.
    path += QLatin1Char('.') + kindOf(dialog.selectedNameFilter()).suffix;
    // The name has just changed, so the dialog's question did not cover it: "wheel" was asked
    // about, but "wheel.png" may exist too.
    if (QFileInfo::exists(path) && !AskReplace(parent, title, path))
        return {};
    return path;
}

bool SaveWhole(QWidget* parent, const QString& path, const QByteArray& bytes) {
    // Only a view of the bytes; they outlive it, as the write is over before this returns.
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return SaveWhole(parent, path, [view](FileSink& sink) { return sink.Write(view); });
}

bool SaveWhole(QWidget* parent, const QString& path, const FileContents& contents) {
    QString reason;
    if (WriteWholeFile(path, contents, &reason)) {
        // Remembered only after a successful write, so a folder that refused the file is not
        // suggested next time.
        LastFolder() = QFileInfo(path).absolutePath();
        return true;
    }
    ShowCannotSave(parent, path, reason);
    return false;
}

bool SaveCsv(QWidget* parent, const QString& path, const std::string& csv) {
    // The byte order mark goes first, so that spreadsheets read the text as UTF-8; if writing it
    // fails, the table is not attempted.
    return SaveWhole(parent, path, [&csv](FileSink& sink) {
        return sink.Write(Utf8ByteOrderMark) && sink.Write(csv);
    });
}

void ShowCannotSave(QWidget* parent, const QString& path, const QString& reason) {
    ShowMessage(parent,
                QStringLiteral("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace corvanel::ui
