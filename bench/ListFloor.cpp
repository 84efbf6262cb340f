// The floor for corvanel-cli's list: the least program that writes the same CSV rows for plain
// pairs, as a C programmer would write it: one output buffer, each result as an integer of
// thousandths (rounded half away from zero, without the 15-digit step), no locale, no checks
// of the input or the writes. The table's columns are its arguments, as
// corvanel_print_divisions prints them (INDEX POSITION FRACTION ...), so that it writes the
// program's own divisions:
//   corvanel_list_floor "$(corvanel_print_divisions)" < pairs > /dev/null
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int MostRows = 64;
char buffer[1 << 16];
int used = 0;

void Flush() {
    if (used > 0 && write(1, buffer, static_cast<size_t>(used)) < 0)
        std::exit(1);
    used = 0;
}

void Put(const char* text, int length) {
    if (used + length > static_cast<int>(sizeof buffer))
        Flush();
    std::memcpy(buffer + used, text, static_cast<size_t>(length));
    used += length;
}

void PutResult(double value) {
    char digits[32];
    char* end = digits + sizeof digits;
    char* o = end;
    const long long thousandths = std::llround(value * 1000);
    const bool negative = thousandths < 0;
    auto rest = static_cast<unsigned long long>(negative ? -thousandths : thousandths);
    for (int i = 0; i < 3; ++i, rest /= 10)
        *--o = static_cast<char>('0' + rest % 10);
    *--o = '.';
    for (; rest > 0; rest /= 10)
        *--o = static_cast<char>('0' + rest % 10);
    if (negative)
        *--o = '-';
    Put(o, static_cast<int>(end - o));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    double fraction[MostRows];
    char label[MostRows][48];
    int labelLength[MostRows];
    int rows = 0;
    for (char* line = std::strtok(argv[1], "\n"); line && rows < MostRows;
         line = std::strtok(nullptr, "\n"), ++rows) {
        double position = 0;
        std::sscanf(line, "%*d %lf %lf", &position, &fraction[rows]);
        labelLength[rows] = std::snprintf(label[rows], sizeof label[rows], ",%g,%g%%,", position,
                                          fraction[rows] * 100);
    }
    Put("输入X,输入Y,度数,比例,X,Y\n",
        static_cast<int>(std::strlen("输入X,输入Y,度数,比例,X,Y\n")));
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        char* space = std::strchr(line, ' ');
        char* newline = std::strchr(line, '\n');
        if (!space || !newline)
            continue;
        *newline = '\0';
        const double x = std::strtod(line, nullptr);
        const double y = std::strtod(space + 1, nullptr);
        const int inputs = static_cast<int>(newline - line);
        *space = ',';
        for (int i = 0; i < rows; ++i) {
            Put(line, inputs);
            Put(label[i], labelLength[i]);
            PutResult(x + x * fraction[i]);
            Put(",", 1);
            PutResult(y * fraction[i]);
            Put("\n", 1);
        }
    }
    Flush();
    return 0;
}
