// A ring put on the clipboard, for a spreadsheet or a document to paste.
#pragma once

#include "calc/Ring.h"

namespace corvanel::ui {

// Puts the ring on the clipboard as tab-separated text (a line for each division) and as an
// HTML table of the same rows, in place of what the clipboard held.
void CopyRingToClipboard(const Ring& ring);

} // namespace corvanel::ui
