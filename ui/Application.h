// What the program sets on its application object before it makes the window.
#pragma once

namespace corvanel::ui {

// The application's name, version, desktop file name and default font. Call once, after the
// QApplication exists.
void SetUpApplication();

} // namespace corvanel::ui
