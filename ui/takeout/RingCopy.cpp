/*
 * Offers the ring in two forms within one QMimeData, so the pasting program can take either.
 */
#include "ui/takeout/RingCopy.h"

#include "calc/RingTable.h"
#include "ui/boxes/Utf8Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace corvanel::ui {

void CopyRingToClipboard(const Ring& ring) {
    auto* data = new QMimeData;
    data->setText(FromUtf8(RingAsTabs(ring)));
    data->setHtml(FromUtf8(RingAsHtml(ring)));
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace corvanel::ui
