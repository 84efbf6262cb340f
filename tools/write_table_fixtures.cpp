// Writes the tables' fixtures (tests/TableFixtures.h) into a folder, one file each:
//   corvanel_write_table_fixtures FOLDER
#include "tests/TableFixtures.h"

#include <cstdio>
#include <string>

// Exits with 2 on a wrong argument count and with 1 at the first file that fails, leaving the
// earlier ones in place. The folder must exist, since fopen does not create it.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvanel_write_table_fixtures FOLDER\n");
        return 2;
    }
    for (const auto& [name, bytes] : corvanel::testing::TableFixtures()) {
        const std::string path = std::string(argv[1]) + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const bool written =
            file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fclose is tested before written, so an opened file is closed even after a short write.
        if (!file || std::fclose(file) != 0 || !written) {
            std::fprintf(stderr, "corvanel_write_table_fixtures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
