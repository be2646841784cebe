// tables: compiles the game data of content/ into the packaged configuration property lists.
//   tables CONTENT_DIR OUT_DIR    writes OUT_DIR/config/*.plist
// A content mistake stops the build with the file and line where it is.
#include <cstdio>
#include <exception>

#include "engine/assets/PropertyList.h"
#include "tools/tables/Csv.h"
#include "tools/tables/Tables.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tables CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    try {
        const tables::Content content = tables::loadContent(argv[1]);
        for (const auto& [name, table] : tables::buildTables(content)) {
            const std::string path = std::string(argv[2]) + "/" + name;
            if (!engine::PropertyList::save(table, path)) {
                std::fprintf(stderr, "tables: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    } catch (const std::exception& error) {  // content mistakes, and unreadable folders
        std::fprintf(stderr, "tables: %s\n", error.what());
        return 1;
    }
    return 0;
}
