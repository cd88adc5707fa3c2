/*
 * Holds the installer's texts and shows them through one common box. A status code is used
 * directly as the index into the table, so the order of entries must follow the values of Status,
 * and the empty strings keep later entries at their numbers. Success texts come from the caller
 * instead.
 */
#include "messages.h"

#include <windows.h>

// Stored in Windows-1250: the sources are UTF-8 and the compiler's execution character set
// is CP1250.
const char* const MessageTable[MessageCount] = {
    /*  0 */ "Môžete spustiť len jednu inštanciu tohto programu!",
    /*  1 */ "Corel Ventura nie je (korektne) nainštalovaný!",
    /*  2 */ "Musíte najprv ukončiť aplikáciu Corel Ventura!",
    /*  3 */ "Neznáma verzia tabuliek programu Corel Ventura!",
    /*  4 */ "Súbor nie je možné skopírovať na cieľový disk (poškodená inštalačná disketa, ochrana proti zápisu, nedostatočné príst. práva)!",
    /*  5 */ "",
    /*  6 */ "Modul delenia slov už je nainštalovaný!",
    /*  7 */ "Modul delenia slov nie je nainštalovaný!",
    /*  8 */ "Nie je možné otvoriť niektoré súbory aplikácie Corel Ventura (ochrana proti zápisu, nedostatočné príst. práva)!",
    /*  9 */ "Chyba pri diskovej operácii!",
    /* 10 */ "",
    /* 11 */ "Nie je možné vykonať operáciu - cieľový a inštalačný adresár sú zhodné!",
    /* 12 */ "Nemáte nainštalovaný program Write (WordPad)!",
    /* 13 */ "",
    /* 14 */ "Nie je možné vytvoriť cieľový adresár!",
    /* 15 */ "",
    /* 16 */ "Nekorektný obsah 'Corel Ventura'-kľúča v registri systému!",
    /* 17 */ "Nekorektný obsah 'Config'-sekcie v súbore CORELAPP.INI!",
};

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be private to this source.
const char ErrorTitle[] = "HYPLASET: Chyba Inštalácie";
const char SuccessTitle[] = "Inštalácia jazykovej podpory";

namespace {

// The call returns when the user closes the box. With no owner, MB_TASKMODAL is what disables the
// thread's top-level windows meanwhile, so the menu cannot start another pass.
void Box(const char* text, const char* title, UINT icon) {
    MessageBeep(MB_OK);
    MessageBoxA(nullptr, text, title, MB_TASKMODAL | icon | MB_OK);
}

}  // namespace

void ShowWarning(Status status) {
    // Every status is an entry of the table; a stray value must not read past it.
    int code = int(status);
    // Codes 0 to 17 pick an entry; 18 or -1 still brings up the box, with no text.
    const char* text = (code >= 0 && code < MessageCount) ? MessageTable[code] : "";
    Box(text, ErrorTitle, MB_ICONEXCLAMATION);
}

void ShowInstanceError() { Box(MessageTable[0], ErrorTitle, MB_ICONHAND); }

void ShowSuccess(const char* text) { Box(text, SuccessTitle, MB_ICONASTERISK); }
