// The installer's texts as a user reads them (UTF-8), written down independently of the
// program's own tables.
#pragma once

// Supplies the literals that a displayed text can be compared with: window titles, a warning for
// each failure, completion messages and progress lines. WarningText ties the warnings to the
// Status values, while the titles, modes and steps are used as macros directly. A text obtained in
// another code page has to be converted to UTF-8 before the comparison, because accented letters
// differ in their bytes.
#define ERROR_TITLE "HYPLASET: Chyba Inštalácie"
#define SUCCESS_TITLE "Inštalácia jazykovej podpory"

#define MSG_INSTANCE "Môžete spustiť len jednu inštanciu tohto programu!"
#define MSG_NOT_INSTALLED "Corel Ventura nie je (korektne) nainštalovaný!"
#define MSG_HOST_RUNNING "Musíte najprv ukončiť aplikáciu Corel Ventura!"
// The adjacent literals join into one string, so the space before each closing quote keeps the
// words apart.
#define MSG_COPY_FAILED                                                                        \
    "Súbor nie je možné skopírovať na cieľový disk (poškodená inštalačná disketa, ochrana proti " \
    "zápisu, nedostatočné príst. práva)!"
#define MSG_ALREADY "Modul delenia slov už je nainštalovaný!"
#define MSG_NOT_THERE "Modul delenia slov nie je nainštalovaný!"
#define MSG_FILES_REFUSED                                                                      \
    "Nie je možné otvoriť niektoré súbory aplikácie Corel Ventura (ochrana proti zápisu, "       \
    "nedostatočné príst. práva)!"
#define MSG_NO_WRITE "Nemáte nainštalovaný program Write (WordPad)!"
#define MSG_BAD_KEY "Nekorektný obsah 'Corel Ventura'-kľúča v registri systému!"
#define MSG_BAD_SECTION "Nekorektný obsah 'Config'-sekcie v súbore CORELAPP.INI!"

#define MSG_INSTALLED "Inštalácia úspešne ukončená!"
#define MSG_UNINSTALLED "Odinštalovanie úspešne ukončené!"

#define MODE_INSTALL "Prebieha Inštalácia ..."
#define MODE_UNINSTALL "Prebieha Odinštalovanie ..."

#define STEP_COPY_MODULE "Kopírovanie modulu delenia HYPLAM32.VPH ..."
#define STEP_COPY_LEXICON "Kopírovanie slovníka delenia HYPLAM.LEX ..."
#define STEP_COPY_README "Kopírovanie textového súboru CITAJ_MA.WRI ..."
#define STEP_DELETE_MODULE "Zmazanie modulu delenia HYPLAM32.VPH ..."
#define STEP_DELETE_LEXICON "Zmazanie slovníka delenia HYPLAM.LEX ..."
#define STEP_SWAP_DIC "Výmena slovníka výnimiek HYPH*.DIC ..."

// The warning a user reads for each of the installer's statuses.
#include "status.h"

// The switch has no default, so a compiler that checks enum switches can point out a new Status
// without a text. The result points to a string literal and must not be freed.
constexpr const char* WarningText(Status status) {
    switch (status) {
    case Status::HostNotInstalled: return MSG_NOT_INSTALLED;
    case Status::HostRunning: return MSG_HOST_RUNNING;
    case Status::CopyFailed: return MSG_COPY_FAILED;
    case Status::ModuleAlreadyInstalled: return MSG_ALREADY;
    case Status::ModuleNotInstalled: return MSG_NOT_THERE;
    case Status::HostFileRefused: return MSG_FILES_REFUSED;
    case Status::NoWordProcessor: return MSG_NO_WRITE;
    case Status::BadRegistryKey: return MSG_BAD_KEY;
    case Status::BadConfigSection: return MSG_BAD_SECTION;
    // Done has no warning; it shares the empty string below with values outside the enumerators,
    // so the result is never null.
    case Status::Done: break;
    }
    return "";
}
