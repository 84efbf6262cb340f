// The window saved as a picture, as it stands on the screen.
#pragma once

#include <QString>

class QWidget;

namespace corvanel::ui {

// Writes the window as a PNG at the screen's pixel ratio or, for a name ending in .pdf (in any
// case), as a PDF page of the window's size at 96 dots per inch, of lines and text, titled as
// the window is. Written whole or not at all (SaveWhole); where it cannot be drawn or written, a
// message over the window names the file and gives the reason, and false.
bool SaveWindowPicture(QWidget& window, const QString& path);

} // namespace corvanel::ui
