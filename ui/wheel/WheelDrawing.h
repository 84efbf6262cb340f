// The lines of the wheel, drawn alike for the picture in the window and for the program's icon.
#pragma once

#include "ui/wheel/WheelGeometry.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPointF>
#include <array>

class QPainter;

namespace corvanel::ui {

// The wheel's background, as the picture and the icon's disc show it, and the icon's rim.
inline constexpr QColor WheelBackground{252, 252, 250};
inline constexpr QColor IconRim{60, 60, 60};

// How much of the wheel is drawn: all of it, or, for small icons, where the full wheel would be
// a dark blob, fewer lines.
enum class WheelDetail {
    Full,    // the circle, 32 spokes, the black lattice and the coloured chords
    Reduced, // the circle, 16 spokes, the orange ring and the green triangle
    Bare,    // the circle, 8 spokes and the green triangle
    Minimal, // the circle, 4 spokes and the green triangle
};

// The circle, its spokes, the black lattice of inscribed squares and stars and the coloured
// chords, with lines of the given width: in device pixels where cosmetic (the raster engine draws
// one-pixel cosmetic lines by a fast path), else in the painter's units.
void DrawWheel(QPainter& painter, QPointF centre, double radius, double lineWidth, bool cosmetic,
               WheelDetail detail = WheelDetail::Full);

// The sizes in pixels a desktop asks an application icon for.
inline constexpr std::array<int, 7> IconSizes{16, 22, 24, 32, 48, 64, 128};
// The sizes the window's own icon offers the window system: under X11 every size offered is
// drawn at start-up and sent with the window, and a window manager scales the nearest of these
// for its title bar and task list (the installed icons serve the desktop at every size).
inline constexpr std::array<int, 3> WindowIconSizes{16, 32, 48};

// The program's icon at a size, drawn from (0, 0): the wheel on a light disc with a dark rim,
// with as many lines as stay clear at that size; on a painter of any device, the scalable icon's
// among them.
void DrawIcon(QPainter& painter, int size);

// The icon as an image of that size.
QImage IconImage(int size);

// The program's icon, drawn at each size when first asked for: no image is loaded at start-up.
QIcon WheelIcon();

} // namespace corvanel::ui
