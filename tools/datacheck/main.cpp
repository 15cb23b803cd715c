// Checks the built demo data, run by the build right after the data is
// built:
//   datacheck <built data folder> [<source folder> <project folder>]
// Every file, text, skin value, resource, level, mini-game and quest
// dialogue that the data's own XML names, or that the game's code under the
// source folder reads, must be in the built data; each one missing is
// printed with the place that asks for it, and the run fails.

#include "DataCheck.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
    {
        std::fprintf(stderr, "usage: datacheck <built data folder> [<source folder> <project folder>]\n");
        return 2;
    }
    try
    {
        const datacheck::DataCheck check(argv[1], argc == 4 ? argv[2] : "", argc == 4 ? argv[3] : "");
        for (const std::string& finding : check.findings())
            std::fprintf(stderr, "datacheck: %s\n", finding.c_str());
        if (!check.findings().empty())
        {
            std::fprintf(stderr, "datacheck: the data in %s lacks what the game asks for (%zu found)\n", argv[1],
                         check.findings().size());
            return 1;
        }
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "datacheck: %s\n", error.what());
        return 1;
    }
}
