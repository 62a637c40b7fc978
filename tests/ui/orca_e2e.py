#!/usr/bin/python3
# The program with the real screen reader: run inside pristupnost_e2e.sh's session (Xvfb,
# window manager, accessibility bus, the program started), this starts Orca with
# speech-dispatcher's silent module and a debug log, presses keys with xdotool and waits
# for what Orca says ("SPEECH OUTPUT" in its log) on each: the record list's rows, the
# record dialog's fields, its sheets by Ctrl+Tab, lending by the menu, the loans overview,
# the address book. Prints the transcript;
# exits 1 on a fault, 77 when Orca is missing.
import os
import re
import shutil
import subprocess
import sys
import time

if shutil.which("orca") is None or shutil.which("speech-dispatcher") is None:
    print("SKIP: orca or speech-dispatcher is missing", flush=True)
    sys.exit(77)

home = os.environ["HOME"]
log = os.path.join(home, "orca-debug.out")
os.makedirs(os.path.join(home, ".config", "speech-dispatcher"), exist_ok=True)
with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
    f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
env = dict(os.environ, GSETTINGS_BACKEND="memory")
# Orca writes its log through a block buffer, so what it said may wait for the next
# kilobytes; it runs here with its log opened line-buffered instead.
spust = """
import builtins, runpy, shutil, sys
puvodni, zaznam = builtins.open, sys.argv[1]
def otevri(soubor, mode="r", *a, **k):
    if soubor == zaznam and "w" in mode:
        k["buffering"] = 1
    return puvodni(soubor, mode, *a, **k)
builtins.open = otevri
cesta = shutil.which("orca")
sys.argv = [cesta, "--debug-file=" + zaznam]
runpy.run_path(cesta, run_name="__main__")
"""
orca = subprocess.Popen(["/usr/bin/python3", "-c", spust, log], env=env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
chyby = []
precteno = 0


def rekl():
    """What Orca has said since the last call (whole lines only: a line Orca is still
    writing is read the next time)."""
    global precteno
    try:
        with open(log, "rb") as f:
            f.seek(precteno)
            novy = f.read()
    except FileNotFoundError:
        return []
    novy = novy[:novy.rfind(b"\n") + 1]
    precteno += len(novy)
    return re.findall(r"SPEECH OUTPUT: '(.*)'\s*\{", novy.decode("utf-8", "replace"))


def cekej(ceho, sekund=15):
    """Speech until every text of ceho has been said, or the time is up."""
    slova, konec = [], time.time() + sekund
    while time.time() < konec:
        slova += rekl()
        vse = " | ".join(slova)
        if all(c in vse for c in ceho):
            break
        time.sleep(0.1)
    time.sleep(0.4)
    return slova + rekl()


def klavesa(k, ceho, popis=None):
    subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)
    slova = cekej(ceho)
    text = " ".join(s.strip() for s in slova if s.strip())
    print("%-15s -> %s" % (popis or k, text), flush=True)
    for c in ceho:
        if c not in text:
            chyby.append("%s: Orca did not say '%s'" % (popis or k, c))
            print("CHYBA: " + chyby[-1], flush=True)
    if "layered pane" in text:
        chyby.append("%s: Orca said 'layered pane'" % (popis or k))
    return text


def polozka(menu, popis, zacatek):
    """Opens a menu by its Alt+letter and goes down to the item that starts so."""
    text = klavesa(menu, [], popis)
    for _ in range(12):
        if zacatek in text:
            return
        text = klavesa("Down", [])
    chyby.append("no menu item '%s' under %s" % (zacatek, popis))


try:
    uvod = cekej(["Seznam záznamů", "table with 3 rows"], 40)
    print("%-15s -> %s" % ("(start)", " ".join(s.strip() for s in uvod)), flush=True)
    if not any("Seznam záznamů" in s for s in uvod):
        chyby.append("Orca did not start in the record list")
    klavesa("Down", ["Světla nad přístavem", "Modrý kočár"])
    klavesa("End", ["Zahrada za zdí", "Harperová, Ellen"])
    klavesa("Home", ["Dlouhá cesta k moři", "Tomáš Veselý"])
    klavesa("F10", ["Soubor"])
    klavesa("Down", ["Nová databáze"])
    klavesa("Escape", [])
    klavesa("Escape", ["Seznam záznamů"])
    klavesa("Return", ["Upravit Video záznam dialog", "Název:"], "Enter")
    klavesa("ctrl+Tab", ["Popis page tab", "Popis:"], "Ctrl+Tab")
    klavesa("ctrl+Tab", ["Film page tab"], "Ctrl+Tab")
    klavesa("ctrl+shift+Tab", ["Popis page tab"], "Ctrl+Shift+Tab")
    klavesa("ctrl+shift+Tab", ["Základní údaje page tab"], "Ctrl+Shift+Tab")
    klavesa("Escape", ["Seznam záznamů"])
    # Lend the record, then read the loans overview.
    polozka("alt+d", "Alt+D", "Půjčit video")
    klavesa("Return", ["Nová půjčka dialog", "Celé jméno:"], "Enter")
    subprocess.run(["xdotool", "type", "--delay", "40", "Eva Mala"], check=True)
    klavesa("Return", ["Seznam záznamů", "Od: "], "Enter")
    polozka("alt+d", "Alt+D", "Přehled půjček")
    klavesa("Return", ["Přehled půjček dialog", "Seznam výpůjček", "Eva Mala"], "Enter")
    klavesa("Tab", ["Zavřít push button"])
    klavesa("Escape", ["Seznam záznamů"])
    klavesa("F5", ["Adresář kontaktů dialog", "Seznam kontaktů"])
    klavesa("Escape", ["Seznam záznamů"])
finally:
    orca.terminate()
    try:
        orca.wait(5)
    except subprocess.TimeoutExpired:
        orca.kill()

print("VÝSLEDEK: %s" % ("chyby: %d" % len(chyby) if chyby else "v pořádku"), flush=True)
sys.exit(1 if chyby else 0)
