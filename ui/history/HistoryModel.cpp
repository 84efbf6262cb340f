/*
 * Shows the history's records as rows in reverse order: the records grow at their end, the rows at
 * their top. Add, Remove and Clear wrap each change of the records in the matching begin and end
 * calls, from which an attached view learns of it. RecordAt is the checked way from a row to its
 * record, used by data and Remove. The texts of times depend on the clock, through a span of today
 * that is kept between calls.
 */
#include "ui/history/HistoryModel.h"

#include "ui/boxes/Utf8Text.h"

#include <QDateTime>

namespace corvanel::ui {

namespace {

// X and Y right-aligned, as numbers stand in a spreadsheet; the time from the left.
Qt::Alignment NumberAlignment(int column) {
    return (column == HistoryModel::XColumn || column == HistoryModel::YColumn ? Qt::AlignRight
                                                                               : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

const QString TimeOfDay = QStringLiteral("HH:mm:ss");
const QString DateAndTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

void HistoryModel::Add(std::int64_t time, Ring ring) {
    if (history_.Records().size() >= History::Capacity) {
        // The last row is record 0: of three records, row 2. It goes before the new one comes, an
        // order HistoryList counts on: it shows that pair as one move down, but takes a removal
        // after an insertion as a change to lay out and paint in full.
        const int oldest = rowCount() - 1;
        beginRemoveRows({}, oldest, oldest);
        history_.Remove(0);
        endRemoveRows();
    }
    beginInsertRows({}, 0, 0);
    history_.Add(time, std::move(ring));
    endInsertRows();
}

void HistoryModel::Remove(int row) {
    if (!RecordAt(row))
        return;
    beginRemoveRows({}, row, row);
    history_.Remove(IndexOf(row));
    endRemoveRows();
}

void HistoryModel::Clear() {
    beginResetModel();
    history_.Clear();
    endResetModel();
}

// The row must be one RecordAt would accept: the subtraction is unsigned and would wrap around for
// a row past the end. Of five records, row 0 is record 4 and row 4 is record 0.
std::size_t HistoryModel::IndexOf(int row) const {
    return history_.Records().size() - 1 - static_cast<std::size_t>(row);
}

const PressRecord* HistoryModel::RecordAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= history_.Records().size())
        return nullptr;
    return &history_.Records()[IndexOf(row)];
}

std::int64_t HistoryModel::Now() const {
    return clock_ ? clock_() : QDateTime::currentMSecsSinceEpoch();
}

bool HistoryModel::OfToday(std::int64_t time) const {
    const std::int64_t now = Now();
    // The span starts out as 0 to 0, which holds no moment, so the first call finds the day.
    if (now < today_.start || now >= today_.end) { // found again only on another day
        const QDate today = QDateTime::fromMSecsSinceEpoch(now).date();
        // Tomorrow's start comes from the date, not from adding 24 hours, as a day on which the
        // clocks change is shorter or longer.
        today_ = {today.startOfDay().toMSecsSinceEpoch(),
                  today.addDays(1).startOfDay().toMSecsSinceEpoch()};
    }
    return time >= today_.start && time < today_.end;
}

QString HistoryModel::TimeText(std::int64_t time) const {
    // The form is chosen when the text is asked for, not when the press is added: a press of 23:59
    // gets its date once midnight has passed.
    return QDateTime::fromMSecsSinceEpoch(time).toString(OfToday(time) ? TimeOfDay : DateAndTime);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(history_.Records().size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(NumberAlignment(index.column()));
    const PressRecord* record = index.isValid() ? RecordAt(index.row()) : nullptr;
    if (!record || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    QString text;
    QString name;
    switch (index.column()) {
    case TimeColumn:
        text = TimeText(record->time);
        name = QStringLiteral("时间 ");
        break;
    case XColumn:
        text = FromUtf8(record->ring.xText);
        name = QStringLiteral("X ");
        break;
    case YColumn:
        text = FromUtf8(record->ring.yText);
        name = QStringLiteral("Y ");
        break;
    default:
        return {};
    }
    return role == Qt::DisplayRole ? text : name + text;
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(NumberAlignment(section));
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TimeColumn:
        return QStringLiteral("时间");
    case XColumn:
        return QStringLiteral("X");
    case YColumn:
        return QStringLiteral("Y");
    default:
        return {};
    }
}

} // namespace corvanel::ui
