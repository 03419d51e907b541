#include <cstdio>

int main() {
    std::puts("Tessavo: the desktop window is not built yet; run `tessavo-sim --help`.");
    return 0;
}
