// The presses of the session as a table for a list: a row for each, newest first, with its time,
// X and Y. It holds the history: every change goes through it, so that a list over it follows
// each change as it is made, with no copy of the rows to keep in step.
#pragma once

#include "ui/history/History.h"

#include <QAbstractTableModel>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace corvanel::ui {

class HistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { TimeColumn, XColumn, YColumn, ColumnCount };

    explicit HistoryModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // What the presses are timed by and today is taken from: milliseconds since 1970 (UTC),
    // in the local time of the system's time zone. The system's clock unless set.
    using Clock = std::function<std::int64_t()>;
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    std::int64_t Now() const;

    // The presses, oldest first.
    const History& Presses() const { return history_; }
    // Adds a press as the first row; past History::Capacity the oldest, the last row, goes.
    void Add(std::int64_t time, Ring ring);
    // Removes a row's press; nothing for a row past the end.
    void Remove(int row);
    void Clear();
    // The press behind a row; null for none.
    const PressRecord* RecordAt(int row) const;
    // A press's time as the list shows it: of today the time alone, of another day with its
    // date, so that before midnight is not read as later than after it.
    QString TimeText(std::int64_t time) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The time's, X's and Y's texts as typed; for a screen reader each named ("X 3").
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The record's place among the history's, oldest first, of a row that has one.
    std::size_t IndexOf(int row) const;
    // Whether a time is of today, as the clock has it.
    bool OfToday(std::int64_t time) const;

    // The first moment of today and of tomorrow, as milliseconds since 1970: found again only
    // once the clock has left them.
    struct Day {
        std::int64_t start = 0;
        std::int64_t end = 0;
    };

    History history_;
    Clock clock_;
    mutable Day today_;
};

} // namespace corvanel::ui
