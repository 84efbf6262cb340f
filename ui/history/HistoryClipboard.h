// The history's rings on the clipboard, as one table.
#pragma once

#include "calc/Ring.h"

#include <cstddef>
#include <span>

namespace corvanel::ui {

// The most bytes either table of the clipboard may take: a spreadsheet takes no more from a
// paste, and making more would hold gigabytes.
inline constexpr std::size_t ClipboardLimit = std::size_t{64} << 20;

// Puts the rings on the clipboard as one table, tab-separated and as HTML: a row for each
// division of each ring, carrying its inputs, in the order given. The rings are copied at once
// and the tables made only when a program asks for them, so the copy is quick and a paste pays
// for the form it takes. False, and the clipboard as it was, where a table would pass
// ClipboardLimit or memory runs short.
bool CopyRingsToClipboard(std::span<const Ring* const> rings);

} // namespace corvanel::ui
