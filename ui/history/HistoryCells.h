// The history list's cells. In the X and Y columns, a number too long for its column is shown
// as the main window's boxes show one, its integer digits whole with the decimals that fit and
// the cut mark, or its scientific form, so that its size is never hidden; its tooltip gives it
// whole, and the numbers stand right-aligned, their digits in line. Each cell's text is drawn
// from its layout, kept: a press moves every row down one, and the list is repainted whole,
// where laying out each cell's text again would cost the press as much again.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

namespace corvanel::ui {

class HistoryCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& given,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // A text's layout, made once: the rows in sight of the last presses, and their neighbours.
    const QStaticText& LaidOut(const QString& text, const QFont& font) const;

    static constexpr qsizetype MostKept = 2048;
    mutable QHash<QString, QStaticText> laidOut_;
    mutable QFont font_;
};

} // namespace corvanel::ui
