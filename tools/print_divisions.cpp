// Prints the wheel's division table as the program holds it, for the scripts that need it (the
// fixture generators, the benchmarks): a line for each division, in index order, with its
// index, position, fraction, complement (as computed in double), X box and Y box, the numbers
// as the shortest text that reads back as the same double.
//   corvanel_print_divisions
#include "calc/WheelDivisions.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

std::string Shortest(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

} // namespace

int main() {
    for (const corvanel::WheelDivision& d : corvanel::WheelDivisions)
        std::printf("%d %s %s %s %d %d\n", d.index, Shortest(d.position).c_str(),
                    Shortest(d.fraction).c_str(), Shortest(d.complement).c_str(), d.xBox, d.yBox);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
