// Prints where the window's controls stand, for the scripts that click them as a person would:
// a line for each, its name and the middle of it in logical pixels of the client area.
//   corvanel_print_layout   prints "Text1 80 281", ..., "Command2 728 500"
#include "calc/WheelDivisions.h"
#include "ui/boxes/Layout.h"

#include <cstdio>
#include <string>

namespace {

void Print(std::string_view name, const corvanel::ui::Twips& place) {
    const QRect r = corvanel::ui::ToPixels(place);
    std::printf("%.*s %d %d\n", static_cast<int>(name.size()), name.data(), r.x() + r.width() / 2,
                r.y() + r.height() / 2);
}

} // namespace

int main() {
    for (int n = 1; n <= corvanel::BoxCount; ++n)
        Print(corvanel::BoxName(n), corvanel::ui::BoxPlace(n));
    for (const corvanel::ui::ControlPlace* c :
         {&corvanel::ui::Command1, &corvanel::ui::Command2, &corvanel::ui::Image1})
        Print(c->name, c->place);
    return 0;
}
