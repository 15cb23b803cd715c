#include <cstdio>
#include <cstring>

namespace {

void print_usage()
{
    std::puts("Usage: game [-play] [-record] [-recnum N] [-playnum N] [-demofile FILE]\n"
              "            [-crash] [-screensaver] [-changedir]");
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage();
            return 0;
        }
    }
    return 0;
}
