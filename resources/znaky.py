#!/usr/bin/env python3
"""Writes znaky.dat: the Czech alphabetical order of Windows-1250 bytes.

Space and punctuation first, then digits, then each letter followed by its
accented forms (capital before small); Č, Ř, Š and Ž follow C, R, S and Z as
letters of their own. Byte values not listed (controls, the zero byte) weigh
less than every listed one, so a text sorts before its own continuations.
The file is padded to 327 bytes with a byte already listed, which changes no weight.
"""
import pathlib

LETTERS = [
    "AaÁáÂâĂăÄäĄą", "Bb", "CcĆćÇç", "Čč", "DdĎďĐđ", "EeÉéËëĘęĚě", "Ff", "Gg", "Hh",
    "IiÍíÎî", "Jj", "Kk", "LlĹĺĽľŁł", "Mm", "NnŃńŇň", "OoÓóÔôÖöŐő", "Pp", "Qq",
    "RrŔŕ", "Řř", "SsŚśŞşß", "Šš", "TtŤťŢţ", "UuÚúŮůÜüŰű", "Vv", "Ww", "Xx", "YyÝý",
    "ZzŹźŻż", "Žž",
]


def main():
    letters = "".join(LETTERS).encode("cp1250")
    digits = b"0123456789"
    listed = set(letters) | set(digits)
    others = bytearray(b" ")
    for b in list(range(0x21, 0x7F)) + list(range(0x80, 0x100)):
        if b in listed:
            continue
        try:
            bytes([b]).decode("cp1250")
        except UnicodeDecodeError:
            continue
        others.append(b)
    table = bytes(others) + digits + letters
    assert len(set(table)) == len(table) and len(table) <= 268, len(table)
    table += b" " * (327 - len(table))
    out = pathlib.Path(__file__).with_name("znaky.dat")
    out.write_bytes(table)
    print(f"{out}: {len(set(table))} byte values in order")


if __name__ == "__main__":
    main()
