#!/usr/bin/env python3
"""check_texts.py HYPLASET.EXE: the program's Slovak texts are stored as Windows-1250 bytes
(strings of the code) and as UTF-16 (resources), and none as UTF-8."""
import sys

# Texts of the code, handed to the ANSI interfaces.
NARROW = [
    "HYPLASET: Chyba Inštalácie",
    "Inštalácia jazykovej podpory",
    "Môžete spustiť len jednu inštanciu tohto programu!",
    "Súbor nie je možné skopírovať na cieľový disk (poškodená inštalačná disketa, ochrana proti zápisu, nedostatočné príst. práva)!",
    "Nie je možné vykonať operáciu - cieľový a inštalačný adresár sú zhodné!",
    "Nie je možné otvoriť niektoré súbory aplikácie Corel Ventura (ochrana proti zápisu, nedostatočné príst. práva)!",
    "Nekorektný obsah 'Corel Ventura'-kľúča v registri systému!",
    "Prebieha Odinštalovanie ...",
    "Výmena slovníka výnimiek HYPH*.DIC ...",
    "Kopírovanie textového súboru CITAJ_MA.WRI ...",
    "Odinštalovanie úspešne ukončené!",
]
# Texts of the resources: dialog templates and menu.
WIDE = ["Inštalácia jazykovej podpory", "českého delenia slov", "pre Corel Ventura™ 8",
        "&Voľba", "&Inštaluj!", "&Odinštaluj!"]

data = open(sys.argv[1], "rb").read()
bad = 0
for t in NARROW:
    if data.find(t.encode("cp1250")) < 0:
        print("not stored as Windows-1250:", t)
        bad = 1
    if data.find(t.encode("utf-8")) >= 0:
        print("stored as UTF-8:", t)
        bad = 1
for t in WIDE:
    if data.find(t.encode("utf-16-le")) < 0:
        print("resource text missing:", t)
        bad = 1
print("%d narrow and %d resource texts checked" % (len(NARROW), len(WIDE)))
sys.exit(bad)
