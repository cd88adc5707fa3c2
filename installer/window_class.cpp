/*
 * Compares a window's class name with a given one, folding only ASCII letters.
 */
#include "window_class.h"

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

bool WindowClassIs(HWND window, const char* name) {
    char cls[60];
    cls[0] = '\0';
    GetClassNameA(window, cls, sizeof cls);
    cls[sizeof cls - 1] = '\0';
    int i = 0;
    for (; cls[i] != '\0' && name[i] != '\0'; ++i) {
        if (AsciiUpper(cls[i]) != AsciiUpper(name[i])) return false;
    }
    // Equal only if both strings ended together, so a mere prefix does not match.
    return cls[i] == name[i];
}
