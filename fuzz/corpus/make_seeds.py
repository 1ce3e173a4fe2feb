#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the file layouts (run from this folder).
Seeds are small on purpose: each shows one shape of input the readers must handle."""
import os
import struct

INSTR = [
    "ESSAY -- Write your answer(s) to the following question(s) in the space provided.",
    "MULTIPLE CHOICE -- Write the letter of your choice on the blank line.",
    "MATCHING -- Select the letter from the right column that best matches the number in the left column.",
    "TRUE/FALSE -- Indicate whether each statement is True or False.",
    "IDENTIFICATION -- Write a brief answer to the following questions(s) in the space provided.",
    "GROUP ANSWER -- Write the letter of your choice from the answers above the question.",
]


def astr(text):
    b = text.encode("cp1252")
    n = len(b)
    if n < 255:
        return bytes([n]) + b
    if n < 0xFFFE:
        return b"\xff" + struct.pack("<H", n) + b
    return b"\xff\xff\xff" + struct.pack("<I", n) + b


def font(face, height=-100, weight=400):
    return struct.pack("<5i8B", height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0) + face.encode().ljust(32, b"\0")


def block(title="", fonts=None, margins=(2, 2, 5, 5), output=0):
    b = b"".join(astr(s) for s in INSTR)
    b += astr(title) + astr("Ms. Day") + astr("Grade 5")
    b += astr("Name") + astr("Student No.") + astr("Date")
    b += b"".join(fonts or [bytes(60)] * 3)
    b += struct.pack("<4h", *margins) + struct.pack("<4h", 15, 3, 2, 2)
    b += struct.pack("<4i", 0, 1, 1, 0) + struct.pack("<h", output)
    return b


def record(kind, count, title, ext):
    return struct.pack("<hh", kind, count) + title.encode("cp1252")[:51].ljust(51, b"\0") + ext.encode().ljust(5, b"\0")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# Test index files: a flags byte (1 answers Yes to the conversion question, 2 puts a ".hed"
# beside the index, 4 opens without asking), the 16-bit length of the ".hed" bytes, those
# bytes, then the index.
def index(data, flags=4, hed=b""):
    return bytes([flags]) + struct.pack("<H", len(hed)) + hed + data


write("index", "empty", index(struct.pack("<h", 2) + block()))
write("index", "sections", index(struct.pack("<h", 2) + block("Unit 3", [font("Liberation Serif")] * 3)
      + record(0, 2, "Essays", ".001") + record(1, 5, "Fractions", ".002") + record(5, 7, "x" * 60, ".010")))
write("index", "hostile", index(struct.pack("<h", 2) + block() + record(9, -4, "bad", "/../x") + record(2, 1, "ok", ".003")[:30]))
write("index", "shortblock", index(struct.pack("<h", 2) + block()[:600]))
write("index", "dummy", index(b"dummy"))
write("index", "v1", index(b"Old quiz".ljust(52, b"\0") + record(3, 4, "True or not", ".001")))
write("index", "widestring", index(struct.pack("<h", 2) + b"\xff\xfe\xff\x02A\x00\xac\x20" + block()[len(astr(INSTR[0])):]))

# Heading files of version 1.x tests.
hed = b"".join(astr(s) for s in INSTR) + astr("Mr. Lee") + astr("History")
hed += struct.pack("<hhh", 0, 12, 4) + bytes(50) + struct.pack("<hhh", 1, 1, 2) + bytes(50) + struct.pack("<h", 7)
write("hed", "full", hed + astr("Name") + astr("Id") + astr("Date") + struct.pack("<h", 1))
write("hed", "nofield13", hed)
write("hed", "cutinstructions", hed[:40])

# Version 1.x indexes with their heading file, converted or declined.
v1 = b"Old quiz".ljust(52, b"\0") + record(0, 2, "Essays", ".001")
full_hed = hed + astr("Name") + astr("Id") + astr("Date") + struct.pack("<h", 1)
write("index", "v1-hed-yes", index(v1, 1 | 2, full_hed))
write("index", "v1-hed-no", index(v1, 2, full_hed))
write("index", "v1-nohed-yes", index(v1, 1))
write("index", "v1-cuthed-yes", index(v1, 1 | 2, hed[:40]))

# Page-settings blocks ("Template.dat").
write("pageblock", "default", block())
write("pageblock", "longtitle", block("T" * 300, [font("Liberation Sans", -83, 700), bytes(60), font("x" * 32)]))
write("pageblock", "cut", block()[:-5])

# Section files: type byte, the 16-bit count of the index record, then the file.
def section(kind, count):
    return bytes([kind]) + struct.pack("<h", count)


crlf = lambda lines: "".join(l + "\r\n" for l in lines).encode("cp1252")
write("section", "essay", section(0, 2) + crlf(["Why?", "Because.", "{!b!}Bold{!e!} question", ""]))
write("section", "mult", section(1, 1) + crlf(["Capital of France?", "Paris", "Lyon", "Nice", "", "", "0"]))
write("section", "match", section(2, 2) + crlf(["Dog", "Bark", "851400000", "Cat", "Meow", "-7"]))
write("section", "tf", section(3, 3) + b"Sky is blue\n1\nGrass is red\n0\nlast\n1")
write("section", "ident", section(4, 1) + crlf(["{~PIC.BMP:;100~}Name it", "A pic\u00e9 \u20ac"]))
write("section", "group", section(5, 3) + crlf(["[~ANSWER~]", "A", "B", "C", "D", "E", "0", "Q1", "", "", "", "", "", "2", "Q2"]))
write("section", "negative", section(1, -1) + crlf(["Capital of France?", "Paris", "Lyon", "Nice", "", "", "0"] * 2))
write("section", "mostnegative", section(0, -32768) + crlf(["Why?", "Because."]))
write("section", "most", section(3, 32767) + b"Sky is blue\n1\n")
write("section", "longline", section(0, 1) + crlf(["y" * 5000, "z" * 1999]))

# INI files.
write("ini", "typical", b"[WindowState]\r\nMaximized=0\r\nLeft=10\r\n[Recent File List]\r\nFile1=/home/t/MATH.idx\r\n"
      b"[Options]\nLargeToolBar=0\n; note=1\n")
write("ini", "odd", b"[ Options ]\n=x\nLargeToolBar = \"12abc\"\n[Recent File List\nFile2\n")
write("ini", "placement-extremes", b"[WindowState]\nMaximized=0\nLeft=-2147483648\nTop=-99999999999\n"
      b"Right=2147483647\nBottom=2147483647\n[Recent File List]\nFile1=/t/a&b.idx\nFile2=/t/a&b.idx\n"
      b"File4=" + b"/very/long" * 20 + b"/NAME.IDX\n")
write("ini", "bars", b"[Options]\nLargeToolBar=1\n[quendrix.ini-Summary]\nBars=AAAA/wAAAAD9AAAAAAAAAAAAAAAA\n"
      b"StatusBar=0\n[WindowState]\nMaximized=1\n")

# Section files opened in their editors: as the section seeds, then the byte that picks the
# box typed into on each page.
def editors(kind, count, box=0):
    return section(kind, count) + bytes([box])


write("editors", "essay", editors(0, 4) + crlf(["Why?", "Because.", "{!b!}Bold{!e!}  question", "",
                                                "{~PIC.BMP:;100~}Look", "At it", "Four", "4"]))
write("editors", "mult", editors(1, 2, 3) + crlf(["Capital of France?", "Paris", "Lyon", "Nice", "", "", "0",
                                                  "Two?", "1", "2", "3", "4", "5", "9"]))
write("editors", "match", editors(2, 4, 1) + crlf(["Dog", "Bark", "851400000", "Cat", "Meow", "-7",
                                                   "Cow", "Moo", "3", "Owl", "Hoot", "0"]))
write("editors", "tf", editors(3, 4, 2) + b"Sky is blue\n1\nGrass is red\n0\nlast\n1\nreally last\n7\n")
write("editors", "ident", editors(4, 1) + crlf(["{~PIC.BMP:;100~}Name it", "A pic\u00e9 \u20ac"]))
write("editors", "group", editors(5, 5, 7) + crlf(["[~ANSWER~]", "A", "B", "C", "D", "E", "0", "Q1", "", "", "", "", "", "2",
                                                   "Q2", "", "", "", "", "", "4", "[~ANSWER~]x", "F", "G", "", "", "", "0",
                                                   "Q3", "", "", "", "", "", "-1"]))
write("editors", "unknown-count", editors(0, -1, 1) + crlf(["a", "b"] * 7))
write("editors", "empty", editors(1, 0))

# The teacher's word list ("user.dic").
write("userdictionary", "words", "Quendrix\nphotosynthesis\r\n  padded  \n\nnaïve\ncafé\nQuendrix\n".encode("utf-8"))
write("userdictionary", "odd", b"two words\n\x01ctl\n" + b"x" * 101 + b"\n\xff\xfe broken\nlast")

# Setup's runtime list.
write("runtimemanifest", "typical", b"libQt6Core.so.6\nlibQt6Gui.so.6\n\nplugins/platforms/libqxcb.so\n")
write("runtimemanifest", "unsafe", b"libQt6Core.so.6\n../../etc/passwd\n")
write("runtimemanifest", "spaces", b"  lib a.so  \r\nplugins//x.so\n")
