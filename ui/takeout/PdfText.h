// The text layer of the PDFs the program writes.
#pragma once

#include <QByteArray>

namespace corvanel::ui {

// A PDF from Qt's PDF writer with its text mapped back to the characters that were drawn.
// The writer maps each glyph to the first character the face draws with it; the CJK faces draw
// a Kangxi radical (U+2F00 to U+2FD5), and many of the radicals' supplement (U+2E80 to U+2EF3),
// with the glyph of the ideograph it stands for, and the radicals come first, so that a reader
// would give "⽇" for 日, "⽐" for 比 and "⻚" for 页, and a search for 比例 would find nothing.
// Every such entry of the PDF's character maps (ToUnicode) is given the ideograph instead; the
// program draws no radicals. An entry keeps its length, so every offset in the file stays as it
// was; anything that is not such a map is left byte for byte.
QByteArray WithIdeographsForRadicals(QByteArray pdf);

} // namespace corvanel::ui
