// The rings of the presses of this session, to go back to: in memory only, never on the disk.
#pragma once

#include "calc/Ring.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace corvanel::ui {

struct PressRecord {
    std::int64_t time; // of the press, milliseconds since 1970 (UTC)
    Ring ring;
};

// The last presses, oldest first. HistoryModel keeps them to Capacity, dropping the oldest
// (Remove(0)) before it adds a press past that.
class History {
public:
    static constexpr std::size_t Capacity = 1000;

    // Adds a press, the newest.
    void Add(std::int64_t time, Ring ring) { records_.push_back({time, std::move(ring)}); }
    void Clear() { records_.clear(); }
    // Removes one press, by its place among the records (oldest first); none past the end.
    void Remove(std::size_t index) {
        if (index < records_.size())
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    const std::deque<PressRecord>& Records() const { return records_; }

private:
    std::deque<PressRecord> records_;
};

} // namespace corvanel::ui
