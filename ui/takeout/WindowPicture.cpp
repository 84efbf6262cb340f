#include "ui/takeout/WindowPicture.h"

#include "ui/takeout/PdfText.h"
#include "ui/takeout/Saving.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QWidget>

namespace corvanel::ui {

namespace {

// The window's pictures at 96 dots per inch, its size in pixels, on a PDF page of its own.
constexpr int PdfResolution = 96;

// The window drawn into a PDF page of its own size; false where it could not be.
bool DrawAsPdf(QWidget& window, QBuffer& into) {
    QPdfWriter pdf(&into);
    pdf.setTitle(window.windowTitle());
    pdf.setCreator(QCoreApplication::applicationName());
    pdf.setResolution(PdfResolution);
    pdf.setPageSize(QPageSize(QSizeF(window.size()) * 72.0 / PdfResolution, QPageSize::Point));
    pdf.setPageMargins(QMarginsF());
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    window.render(&painter);
    return painter.end();
}

} // namespace

bool SaveWindowPicture(QWidget& window, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool asPdf = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    const bool drawn = asPdf ? DrawAsPdf(window, buffer) : window.grab().save(&buffer, "PNG");
    if (!drawn) {
        ShowCannotSave(&window, path, QStringLiteral("无法绘制图片"));
        return false;
    }
    return SaveWhole(&window, path,
                     asPdf ? WithIdeographsForRadicals(buffer.data()) : buffer.data());
}

} // namespace corvanel::ui
