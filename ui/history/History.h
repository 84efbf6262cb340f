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

// The last presses, oldest first: at most Capacity of them, the oldest dropped past that.
class History {
public:
    static constexpr std::size_t Capacity = 1000;

    // What adding a press did to the oldest.
    enum class Added { Kept, DroppedOldest };

    // Adds a press, the oldest dropped for it where there are Capacity already.
    Added Add(std::int64_t time, Ring ring) {
        records_.push_back({time, std::move(ring)});
        if (records_.size() <= Capacity)
            return Added::Kept;
        records_.pop_front();
        return Added::DroppedOldest;
    }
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
