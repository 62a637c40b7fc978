#!/usr/bin/python3
# Reads the running program through the accessibility bus as a screen reader does
# (pyatspi) while keys are pressed with xdotool: the record list's rows, columns and
# cells, the focus moving with each key, the record dialog's named fields and its sheets
# by Ctrl+Tab. Prints what a reader would say on each key press; exits 1 on a fault.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

chyby = []
fokusy = []


def over(podminka, zprava):
    if not podminka:
        chyby.append(zprava)
        print("CHYBA: " + zprava, flush=True)
    return podminka


def pumpuj(sekundy):
    konec = time.time() + sekundy
    ctx = GLib.MainContext.default()
    while time.time() < konec:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.02)


def pri_fokusu(e):
    if e.detail1 == 1:
        fokusy.append(e.source)


def najdi(koren, podminka, hloubka=14):
    """The first object below koren that passes podminka, breadth first (tables skipped)."""
    fronta = [(koren, 0)]
    while fronta:
        o, h = fronta.pop(0)
        try:
            if podminka(o):
                return o
            if h >= hloubka or o.getRole() == pyatspi.ROLE_TABLE:
                continue
            fronta.extend((o.getChildAtIndex(i), h + 1) for i in range(o.childCount))
        except Exception:
            continue
    return None


def vsechny(koren, podminka, hloubka=16):
    out, fronta = [], [(koren, 0)]
    while fronta:
        o, h = fronta.pop(0)
        try:
            if podminka(o):
                out.append(o)
            if h < hloubka and o.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST,
                                                   pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE):
                fronta.extend((o.getChildAtIndex(i), h + 1) for i in range(o.childCount))
        except Exception:
            continue
    return out


def popisek(o):
    """The field's name as a reader says it: its label relation, else its own name."""
    try:
        for r in o.getRelationSet():
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getNTargets() > 0:
                return r.getTarget(0).name
    except Exception:
        pass
    return o.name


def ctene(o):
    """What a reader says of a focused object."""
    role = o.getRoleName()
    if o.getRole() == pyatspi.ROLE_TABLE_CELL:
        t = o.parent.queryTable()
        radek = t.getRowAtIndex(o.getIndexInParent())
        bunky = [t.getAccessibleAt(radek, c).name for c in range(t.nColumns)]
        return "%s: řádek %d z %d: %s" % (o.parent.name, radek + 1, t.nRows,
                                         ", ".join(b for b in bunky if b))
    return "%s, %s" % (popisek(o), role)


def klavesa(k, popis=None):
    del fokusy[:]
    subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)
    # Until the reader would speak (a focus event), at most five seconds; then a moment
    # for the events that follow it.
    konec = time.time() + 5
    while not fokusy and time.time() < konec:
        pumpuj(0.05)
    pumpuj(0.3)
    rekl = ctene(fokusy[-1]) if fokusy else "(nic)"
    print("%-14s -> %s" % (popis or k, rekl), flush=True)
    return fokusy[-1] if fokusy else None


def aplikace():
    konec = time.time() + 30
    while time.time() < konec:
        plocha = pyatspi.Registry.getDesktop(0)
        for i in range(plocha.childCount):
            a = plocha.getChildAtIndex(i)
            if a is not None and "vitrolan" in (a.name or "").lower():
                return a
        time.sleep(0.5)
    return None


def main():
    pyatspi.Registry.registerEventListener(pri_fokusu, "object:state-changed:focused")
    app = aplikace()
    if not over(app is not None, "the program is not on the accessibility bus"):
        return
    okno = najdi(app, lambda o: o.getRole() == pyatspi.ROLE_FRAME)
    seznam = najdi(okno, lambda o: o.getRole() == pyatspi.ROLE_TABLE and o.name == "Seznam záznamů")
    if not over(seznam is not None, "no table named 'Seznam záznamů'"):
        return
    t = seznam.queryTable()
    hlavicky = [t.getColumnDescription(c) for c in range(t.nColumns)]
    print("Tabulka '%s', řádků: %d, sloupců: %d: %s" % (seznam.name, t.nRows, t.nColumns,
                                                     ", ".join(hlavicky)), flush=True)
    over(t.nRows == 3, "the three sample records are not three rows (%d)" % t.nRows)
    over(t.nColumns > 3 and all(hlavicky), "columns without headers: %s" % hlavicky)
    over(hlavicky[0] == "Typ záznamu", "the type column is not 'Typ záznamu'")
    nazev = next((c for c, h in enumerate(hlavicky) if h.startswith("Název")), -1)
    over(nazev >= 0, "no column 'Název'")
    nazvy = [t.getAccessibleAt(r, nazev).name for r in range(t.nRows)]
    print("Názvy: %s" % nazvy, flush=True)
    over(all(nazvy), "empty title cells: %s" % nazvy)

    # Into the list by keys: the window opens with the focus elsewhere; the list takes it.
    seznam.queryComponent().grabFocus()
    pumpuj(1.0)
    for k, radek in (("Down", 1), ("Down", 2), ("Up", 1), ("Home", 0), ("End", 2)):
        f = klavesa(k)
        if over(f is not None and f.getRole() == pyatspi.ROLE_TABLE_CELL,
                "%s moved no focus to a cell" % k):
            over(f.parent.queryTable().getRowAtIndex(f.getIndexInParent()) == radek,
                 "%s: focus not on row %d" % (k, radek + 1))

    # F10: the menu.
    f = klavesa("F10")
    over(f is not None and f.name.replace("&", "") == "Soubor", "F10 did not open 'Soubor'")
    klavesa("Escape")
    klavesa("Escape")
    seznam.queryComponent().grabFocus()
    pumpuj(0.5)
    klavesa("Home")

    # Enter opens the record dialog; every field in it has a name.
    f = klavesa("Return", "Enter")
    dialog = None
    konec = time.time() + 10
    while dialog is None and time.time() < konec:
        dialog = najdi(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG)
        pumpuj(0.3)
    if not over(dialog is not None, "Enter opened no dialog"):
        return
    print("Dialog '%s'" % dialog.name, flush=True)
    vstupy = vsechny(dialog, lambda o: o.getRole() in (
        pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
        pyatspi.ROLE_DATE_EDITOR, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_PASSWORD_TEXT)
        and o.getState().contains(pyatspi.STATE_SHOWING))
    bez = [o.getRoleName() for o in vstupy if not (popisek(o) or "").strip()]
    print("Pole v dialogu: %d, bez jména: %d" % (len(vstupy), len(bez)), flush=True)
    print("  " + "; ".join("%s (%s)" % (popisek(o), o.getRoleName()) for o in vstupy[:12]),
          flush=True)
    over(len(vstupy) > 10 and not bez, "unnamed fields in the record dialog: %s" % bez)
    over(f is not None and popisek(f), "the dialog's first field has no name")
    listy = najdi(dialog, lambda o: o.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
    if over(listy is not None, "no sheets in the record dialog"):
        def vybrany():
            return next((listy.getChildAtIndex(i).name for i in range(listy.childCount)
                         if listy.getChildAtIndex(i).getState().contains(pyatspi.STATE_FOCUSED)),
                        None)
        def na_listu(f, list_):
            """Whether the focused field f is named and lies on the sheet list_ (a page
            tab of that name among its ancestors, which a reader says as the focus enters)."""
            o = f
            while o is not None and o.getRole() != pyatspi.ROLE_PAGE_TAB:
                o = o.parent
            return bool((popisek(f) or "").strip()) and o is not None and o.name == list_

        pred = vybrany()
        f = klavesa("ctrl+Tab", "Ctrl+Tab")
        po = vybrany()
        print("  list: %s -> %s" % (pred, po), flush=True)
        over(po is not None and po != pred, "Ctrl+Tab did not switch the sheet")
        # The focus moves into the new sheet, so a reader says the sheet and its field.
        over(f is not None and na_listu(f, po),
             "Ctrl+Tab moved no named focus into the sheet '%s'" % po)
        f = klavesa("ctrl+shift+Tab", "Ctrl+Shift+Tab")
        over(vybrany() == pred, "Ctrl+Shift+Tab did not go back")
        over(f is not None and na_listu(f, pred),
             "Ctrl+Shift+Tab moved no named focus into the sheet '%s'" % pred)

    # Edit and save: a new title typed over the chosen one, Enter saves.
    titul = next((o for o in vstupy if (popisek(o) or "").startswith("Název")), None)
    if titul is not None:
        titul.queryComponent().grabFocus()
        pumpuj(0.3)
        klavesa("ctrl+a", "Ctrl+A")
    pis("Nocni vlak")
    klavesa("Return", "Enter")
    over(najdi(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG) is None,
         "Enter did not save and close the record dialog")
    over(t.getAccessibleAt(0, nazev).name.startswith("Nocni vlak"),
         "the list does not read the saved title: %s" % t.getAccessibleAt(0, nazev).name)

    # Lend it: Alt+D opens Databáze, Down to the lending item, Enter.
    polozka(app, "alt+d", "Alt+D", "Půjčit")
    dialog = cekej_na_dialog(app)
    if over(dialog is not None, "the lending dialog did not open"):
        print("Dialog '%s'" % dialog.name, flush=True)
        pis("Eva Mala")
        klavesa("Return", "Enter")
        over(najdi(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG) is None,
             "Enter did not lend the record")
        pujceno = next((c for c, h in enumerate(hlavicky) if h.startswith("Půjčeno")), -1)
        stav = t.getAccessibleAt(0, pujceno).name if pujceno >= 0 else ""
        print("  Půjčeno: %s" % stav, flush=True)
        over(stav not in ("", "NE"), "the list does not read the loan: %s" % stav)

    # A new contact, then find it: Alt+K opens Kontakty, Down to the item, Enter.
    polozka(app, "alt+k", "Alt+K", "Přidat nový kontakt")
    if over(cekej_na_dialog(app) is not None, "the new contact dialog did not open"):
        pis("Eva Mala")
        klavesa("Return", "Enter")
        over(najdi(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG) is None,
             "Enter did not save the contact")
    polozka(app, "alt+k", "Alt+K", "Adresář")
    dialog = cekej_na_dialog(app)
    if over(dialog is not None, "the address book did not open"):
        kontakty = najdi(dialog, lambda o: o.getRole() == pyatspi.ROLE_TABLE)
        if over(kontakty is not None and kontakty.name == "Seznam kontaktů",
                "no table named 'Seznam kontaktů'"):
            tk = kontakty.queryTable()
            print("Tabulka '%s', řádků: %d, sloupce: %s" % (
                kontakty.name, tk.nRows,
                ", ".join(tk.getColumnDescription(c) for c in range(tk.nColumns))), flush=True)
            over(tk.nRows == 1, "the new contact is not in the address book")
            kontakty.queryComponent().grabFocus()
            pumpuj(0.5)
            f = klavesa("Home")
            over(f is not None and f.name == "Eva Mala", "the contact is not read")
        klavesa("Escape")
    pumpuj(0.5)


def pis(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
    pumpuj(0.3)


def cekej_na_dialog(app):
    konec = time.time() + 10
    while time.time() < konec:
        d = najdi(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG)
        if d is not None:
            return d
        pumpuj(0.2)
    return None


def polozka(app, menu, popis, zacatek):
    """Opens a menu by its Alt+letter and goes down to the item starting with zacatek."""
    f = klavesa(menu, popis)
    for _ in range(25):
        if f is not None and f.name.replace("&", "").startswith(zacatek):
            klavesa("Return", "Enter")
            return
        f = klavesa("Down")
    over(False, "no menu item '%s' under %s" % (zacatek, popis))


main()
print("VÝSLEDEK: %s" % ("chyby: %d" % len(chyby) if chyby else "v pořádku"), flush=True)
sys.exit(1 if chyby else 0)
