#include "ui/takeout/Saving.h"

#include "calc/RingTable.h"
#include "calc/Utf8.h"
#include "files/WholeFile.h"
#include "ui/boxes/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>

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
    const QString name = QDir::toNativeSeparators(QFileInfo(path).fileName());
    const QString replaced = FileReplaced(path);
    // A link is named with the file it leads to, which is the one replaced.
    const QString question =
        QFileInfo(path).isSymLink() && !replaced.isEmpty()
            ? QStringLiteral("“%1”是指向“%2”的链接。\n要替换“%3”吗？")
                  .arg(name, QDir::toNativeSeparators(replaced),
                       QDir::toNativeSeparators(QFileInfo(replaced).fileName()))
            : QStringLiteral("“%1”已存在。\n要替换它吗？").arg(name);
    QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("替换"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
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
    dialog.setDefaultSuffix(kinds.first().suffix);
    // The question about replacing a file is the program's own, asked of the final name: it
    // names the file a link leads to, and 取消 is its default.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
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
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A dialog of the platform's gives the name as typed.
    if (std::none_of(kinds.begin(), kinds.end(),
                     [&suffix](const FileKind& kind) { return suffix == kind.suffix; }))
        path += QLatin1Char('.') + kindOf(dialog.selectedNameFilter()).suffix;
    // Asked only where a file would be replaced: a save that is refused says why instead.
    if (!FileReplaced(path).isEmpty() && !AskReplace(parent, title, path))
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
    QString notKept;
    if (WriteWholeFile(path, contents, &reason, &notKept)) {
        LastFolder() = QFileInfo(path).absolutePath();
        if (!notKept.isEmpty())
            ShowMessage(parent, QStringLiteral("已保存“%1”，但没能保留原文件的%2。")
                                    .arg(QFileInfo(path).fileName(), notKept));
        return true;
    }
    ShowCannotSave(parent, path, reason);
    return false;
}

bool SaveCsvTable(QWidget* parent, const QString& path, std::span<const Ring* const> rings) {
    if (rings.empty())
        return false;
    const TableWriter csv(TableForm::Csv, rings.front()->locale, LineEnd::CrLf);
    return SaveWhole(parent, path, [&](FileSink& sink) {
        std::string rows(Utf8ByteOrderMark);
        csv.AppendHeadings(rows, RingsColumns);
        for (const Ring* ring : rings) {
            csv.AppendRows(rows, *ring);
            if (!sink.Write(rows))
                return false;
            rows.clear();
        }
        return sink.Write(rows);
    });
}

void ShowCannotSave(QWidget* parent, const QString& path, const QString& reason) {
    ShowMessage(parent,
                QStringLiteral("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace corvanel::ui
