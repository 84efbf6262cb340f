/*
 * Paints the cells of the press history and shortens their numbers to the column's width. The
 * style draws each cell without its text, then paint places the text itself from a cache of
 * laid-out strings. The shortening happens in initStyleOption, which paint calls first, so what is
 * cached and drawn is the shortened form, while the tooltip goes back to the model's text.
 */
#include "ui/history/HistoryCells.h"

#include "ui/boxes/BoxText.h"
#include "ui/boxes/ShortNumber.h"
#include "ui/history/HistoryModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <utility>

namespace corvanel::ui {

namespace {

bool IsNumber(const QModelIndex& index) {
    return index.column() == HistoryModel::XColumn || index.column() == HistoryModel::YColumn;
}

// Where a cell's text stands: the cell less the style's margin on either side (the cells have
// no icon and no check).
QRect TextRoom(const QStyleOptionViewItem& option) {
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // Shortening and drawing both measure by this room, so they agree: with a metric of 2 the
    // margin is 3, and a cell 100 pixels wide leaves 94.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

} // namespace

void HistoryCells::paint(QPainter* painter, const QStyleOptionViewItem& given,
                         const QModelIndex& index) const {
    QStyleOptionViewItem option = given;
    initStyleOption(&option, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Taken out of the option, or the style would draw the text as well.
    const QString text = std::exchange(option.text, QString());
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget); // all but text
    const QRect room = TextRoom(option);
    if (text.isEmpty() || room.isEmpty())
        return;
    // The reference holds only until the next call of LaidOut, which may empty the cache.
    const QStaticText& laidOut = LaidOut(text, option.font);
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled)  ? QPalette::Disabled
                                       : !(option.state & QStyle::State_Active) ? QPalette::Inactive
                                                                                : QPalette::Normal;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(room, Qt::IntersectClip);
    const qreal y = room.top() + (room.height() - laidOut.size().height()) / 2;
    // QRect::right() is the last pixel inside, hence the 1: a room from 10, 94 wide, ends at 104,
    // and a number 40 wide starts at 64.
    const qreal x = IsNumber(index) ? room.right() + 1 - laidOut.size().width() : room.left();
    painter->drawStaticText(QPointF(x, y), laidOut);
    painter->restore();
}

void HistoryCells::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // After the base call, which fills in the text and font measured here.
    if (IsNumber(index))
        option->text = ShownInWidth(option->text, option->font, TextRoom(*option).width());
}

bool HistoryCells::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !IsNumber(index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), ValueForReading(index.data().toString()), view);
    return true;
}

const QStaticText& HistoryCells::LaidOut(const QString& text, const QFont& font) const {
    // Entries are keyed by text alone, so those of another font must go.
    if (font != font_) {
        laidOut_.clear();
        font_ = font;
    }
    auto found = laidOut_.find(text);
    if (found != laidOut_.end())
        return *found;
    if (laidOut_.size() >= MostKept)
        laidOut_.clear();
    QStaticText made(text);
    // Otherwise Qt would guess from the text whether it is rich text.
    made.setTextFormat(Qt::PlainText);
    // Laid out in the cell's font now, as paint reads the size before it draws.
    made.prepare(QTransform(), font);
    return *laidOut_.insert(text, made);
}

} // namespace corvanel::ui
