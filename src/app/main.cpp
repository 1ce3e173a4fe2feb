#include <cstdio>

// The windows of the program come with the application shell. Until then the program only
// says so, so the set-up script can prove the build.
int main() {
    std::puts("Quendrix: the test model is built; the program's windows are not built yet.");
    return 0;
}
