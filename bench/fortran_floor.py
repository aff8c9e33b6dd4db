#!/usr/bin/env python3
"""Writes the source of a gfortran program that writes the given report and
plot-data file again, byte for byte, with formatted WRITE statements: the
yardstick that bench/figures.sh measures the engine's whole process against.

    usage: fortran_floor.py OUT.f90 REPORT report_name PLOT plot_name

REPORT and PLOT are finished files of a run; the program writes them as
report_name and plot_name in its working directory.

For the comparison to be fair the numbers are formatted by the Fortran
runtime, not copied as text. Each record is split into literal text and
numeric fields; each field gets the edit descriptor that writes it (Fw.d,
Ew.d, Iw or Iw.m) and the value it shows. A field takes in the blanks before
it, as a right-justified field does. Consecutive records with the same
layout (fields ending in the same columns, of the same kind, records of the
same length) share one FORMAT and are written by a DO loop over arrays that
hold their values; text that differs from record to record among them
(a soil type, a flag) becomes an A field. A number that gfortran would not
write that way (1.5E+03, more digits than a double holds) is written as text
through an A field; other text is literal text of the FORMAT. Consecutive
records of text alone are written by one WRITE, their FORMAT's records
separated by /.

The files' records end in CR LF, as the engine writes them in binary mode on
every platform; gfortran on Linux ends a record with LF alone, so each
record of a FORMAT closes with a CR inside its last literal.
"""
import re
import sys
from decimal import Decimal

# A field that would take in more blanks than make it this wide takes in
# only as many as make it NARROWED wide (or as wide as its widest number); the
# rest are skipped with X.
WIDEST = 20
NARROWED = 16

# A run of records of text alone is written by one WRITE of at most this
# many records, so that the FORMATs stay readable.
TEXT_BLOCK = 40

# Numbers as the record writer lays them out: exponent form 0.dddE+nn (or
# 0.ddd+nnn past 99), fixed form, integers. A number stands alone: after a
# blank, "=", ":", "(", "," or the start of the record, and before a blank, a
# flag "*", ")", ",", ":", ";", "%", the next number's minus or the end; a
# minus right after a number starts the next one (fields with no blank
# between them).
EXPONENT = re.compile(r"-?0?\.[0-9]+(?:E[+-][0-9]{2}|[+-][0-9]{3})")
FIXED = re.compile(r"-?(?:[0-9]+\.[0-9]*|\.[0-9]+)")
INTEGER = re.compile(r"-?[0-9]+")
# What reads as a number but not as one that gfortran writes that way (a
# leading digit before the point of an exponent, more digits than a double
# holds, an integer past 32 bits) is written as text through an A field.
NUMERIC = re.compile(r"[-+]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[ED][-+]?[0-9]+|[-+][0-9]{3})?")
BEFORE = set(" =:(,")
AFTER = set(" *),:;%-")


class Number:
    """A number as written: its descriptor's kind and digits, the value as a
    Fortran constant, and whether the field must be exactly as wide as the
    text (a zero before the point left out for want of room)."""

    def __init__(self, kind, text, digits, value, exact, min_digits=None):
        self.kind = kind
        self.text = text
        self.digits = digits
        self.value = value
        self.exact = exact
        self.min_digits = min_digits

    def descriptor(self, width):
        if self.kind == "A":
            return "A%d" % width
        if self.kind == "I":
            return "I%d" % width if self.min_digits is None else "I%d.%d" % (width, self.min_digits)
        return "%s%d.%d" % (self.kind, width, self.digits)

    def shape(self):
        return (self.kind, self.digits, self.min_digits)


def rounds_back(text, decimals):
    """Whether the double nearest to the written decimal rounds back to it at
    that many decimals (a written number of 17 digits or more may not)."""
    step = Decimal(1).scaleb(-decimals)
    return abs(Decimal(float(text)) - Decimal(text)) < step / 4


def fixed_number(text):
    whole, fraction = text.lstrip("-").split(".")
    if len(whole) > 1 and whole[0] == "0":
        return None
    if not rounds_back(text, len(fraction)):
        return None
    return Number("F", text, len(fraction), text + "D0", exact=whole == "")


def exponent_number(text):
    body = text.lstrip("-")
    cut = body.index("E") if "E" in body else max(body.rfind("+"), body.rfind("-"))
    mantissa, power = body[:cut], body[cut:].lstrip("E")
    whole, fraction = mantissa.split(".")
    exponent = int(power)
    if fraction.strip("0") == "":
        if exponent != 0 or power[0] != "+":
            return None
    elif fraction[0] == "0":
        return None
    # Two exponent digits after E up to 99, three after the sign beyond.
    if (len(power) == 3) != (abs(exponent) <= 99) or abs(exponent) > 999:
        return None
    signed = "-" * text.startswith("-") + mantissa
    if not rounds_back(signed + "E" + power, len(fraction) - exponent):
        return None
    return Number("E", text, len(fraction), signed + "D" + power, exact=whole == "")


def integer_number(text):
    digits = text.lstrip("-")
    value = int(text)
    # gfortran writes no minus before a zero.
    if not -(2**31) < value < 2**31 or (text.startswith("-") and value == 0):
        return None
    min_digits = len(digits) if len(digits) > 1 and digits[0] == "0" else None
    return Number("I", text, 0, str(value), exact=False, min_digits=min_digits)


def text_number(text):
    return Number("A", text, len(text), fortran_string(text), exact=True)


READERS = ((EXPONENT, exponent_number), (FIXED, fixed_number), (INTEGER, integer_number), (NUMERIC, text_number))


def numbers_in(record):
    """The numbers of a record: (start column, end column, Number)."""
    found = []
    p = 0
    last_end = -1
    while p < len(record):
        c = record[p]
        taken = None
        if c in "0123456789-+.":
            before = record[p - 1] if p > 0 else " "
            if before in BEFORE or (p == last_end and c == "-"):
                for pattern, reader in READERS:
                    m = pattern.match(record, p)
                    if m and (m.end() == len(record) or record[m.end()] in AFTER):
                        number = reader(m.group())
                        if number is not None:
                            taken = (p, m.end(), number)
                            break
        if taken is None:
            p += 1
        else:
            found.append(taken)
            last_end = p = taken[1]
    return found


class Field:
    """A field of a FORMAT and its value in each record it writes."""

    def __init__(self, descriptor, values, fortran_type):
        self.descriptor = descriptor
        self.values = values  # one Fortran constant per record
        self.fortran_type = fortran_type


def text_items(segments):
    """The items for a stretch of text, one string per record: a literal when
    every record has the same text, else the common beginning and end as
    literals around an A field of what differs."""
    first = segments[0]
    if all(s == first for s in segments):
        return [first] if first else []
    head = 0
    while all(s[head] == first[head] for s in segments):
        head += 1
    tail = 0
    while all(s[len(s) - 1 - tail] == first[len(first) - 1 - tail] for s in segments):
        tail += 1
    width = len(first) - head - tail
    varying = [s[head:len(s) - tail] for s in segments]
    items = [first[:head]] if head else []
    items.append(Field("A%d" % width, [fortran_string(v) for v in varying], "character(len=%d)" % width))
    if tail:
        items.append(first[len(first) - tail:])
    return items


def layout(records):
    """The items (literal strings and Fields) that write all the records with
    one FORMAT, or None when they do not share one. The records have numbers
    ending in the same columns, of the same shapes, and the same length."""
    found = [numbers_in(r) for r in records]
    items = []
    done = 0  # columns laid out so far
    for k in range(len(found[0])):
        end = found[0][k][1]
        # The field may start after the last non-blank before the number in
        # every record, and must start at or before each number.
        lo = done
        for record, numbers in zip(records, found):
            text = record[done:numbers[k][0]]
            if text.strip():
                lo = max(lo, done + len(text.rstrip()))
        hi = min(numbers[k][0] for numbers in found)
        # A long run of blanks before a field is a skip rather than part of it.
        if end - lo > WIDEST:
            lo = min(hi, max(lo, end - max(NARROWED, max(len(n[k][2].text) for n in found))))
        start = None
        for candidate in (lo, hi):
            if lo <= candidate <= hi and all(not n[k][2].exact or n[k][0] == candidate for n in found):
                start = candidate
                break
        if start is None:
            return None
        items += text_items([r[done:start] for r in records])
        sample = found[0][k][2]
        fortran_type = {"I": "integer", "A": "character(len=%d)" % sample.digits}.get(sample.kind, "real(8)")
        items.append(Field(sample.descriptor(end - start), [n[k][2].value for n in found], fortran_type))
        done = end
    items += text_items([r[done:] for r in records])
    return items


def record_format(items):
    """One record of a FORMAT, CR included (as the character CR)."""
    parts = []
    for n, item in enumerate(items):
        if isinstance(item, Field):
            parts.append(item.descriptor)
            continue
        # Blanks before text, or before a field, are skipped with X (a single
        # one stays in the text); blanks that end the record must be written.
        text = item.lstrip(" ")
        last = n == len(items) - 1
        if len(item) - len(text) < 2 or (last and not text):
            text = item
        else:
            parts.append("%dX" % (len(item) - len(text)))
        if text:
            parts.append('"' + text.replace('"', '""') + '"')
    if parts and parts[-1].endswith('"'):
        parts[-1] = parts[-1][:-1] + '\r"'
    else:
        parts.append('"\r"')
    # The same descriptor side by side is written once with a repeat count.
    merged = []
    for part in parts:
        if merged and not part.startswith('"') and not part.endswith("X") and merged[-1][1] == part:
            merged[-1][0] += 1
        else:
            merged.append([1, part])
    return ",".join(p if n == 1 else "%d%s" % (n, p) for n, p in merged)


def fortran_string(text):
    """A Fortran character expression for the text: quoted, with achar() for
    CR and any other character outside printable ASCII."""
    pieces = []
    plain = ""
    for ch in text:
        if " " <= ch <= "~":
            plain += ch
        else:
            if plain:
                pieces.append("'" + plain.replace("'", "''") + "'")
                plain = ""
            pieces.append("achar(%d)" % ord(ch))
    if plain or not pieces:
        pieces.append("'" + plain.replace("'", "''") + "'")
    return " // ".join(pieces)


def signature(record):
    return (len(record), tuple((end, n.shape()) for _, end, n in numbers_in(record)))


class Program:
    def __init__(self):
        self.formats = {}  # FORMAT text -> name
        self.declarations = []
        self.statements = []
        self.groups = 0

    def format_name(self, text):
        if text not in self.formats:
            self.formats[text] = "f%d" % (len(self.formats) + 1)
        return self.formats[text]

    def write_text(self, unit, records):
        fmt = "(" + "/".join(record_format([r] if r else []) for r in records) + ")"
        self.statements.append("write(%d, %s)" % (unit, self.format_name(fmt)))

    def write_group(self, unit, items):
        fields = [i for i in items if isinstance(i, Field)]
        name = self.format_name("(" + record_format(items) + ")")
        count = len(fields[0].values)
        if count == 1:
            self.statements.append("write(%d, %s) %s" % (unit, name, ", ".join(f.values[0] for f in fields)))
            return
        self.groups += 1
        columns = []
        for j, field in enumerate(fields, 1):
            array = "g%d_%d" % (self.groups, j)
            typed = field.fortran_type + " :: " if field.fortran_type.startswith("character") else ""
            self.declarations.append("%s :: %s(%d) = [%s%s]" % (field.fortran_type, array, count, typed,
                                                                ", ".join(field.values)))
            columns.append(array + "(i)")
        self.statements.append("do i = 1, %d" % count)
        self.statements.append("  write(%d, %s) %s" % (unit, name, ", ".join(columns)))
        self.statements.append("end do")

    def write_records(self, unit, records):
        shapes = [signature(r) for r in records]
        i = 0
        while i < len(records):
            if not shapes[i][1]:
                j = i + 1
                while j < len(records) and not shapes[j][1] and j - i < TEXT_BLOCK:
                    j += 1
                self.write_text(unit, records[i:j])
                i = j
                continue
            j = i + 1
            while j < len(records) and shapes[j] == shapes[i]:
                j += 1
            items = layout(records[i:j])
            if items is None:  # no common FORMAT: one record at a time
                for r in records[i:j]:
                    self.write_group(unit, layout([r]))
            else:
                self.write_group(unit, items)
            i = j

    def source(self, sources):
        lines = ["! Written by bench/fortran_floor.py from " + ", ".join(sources) + ": writes them again with",
                 "! formatted WRITE statements, records ending in CR LF.",
                 "program fortran_floor",
                 "  implicit none"]
        for text, name in self.formats.items():
            lines.append("  character(len=*), parameter :: %s = %s" % (name, fortran_string(text)))
        lines += ["  " + d for d in self.declarations]
        lines.append("  integer :: i")
        lines += ["  " + s for s in self.statements]
        lines.append("end program fortran_floor")
        return "\n".join(lines) + "\n"


def read_records(path):
    data = open(path, "rb").read()
    if not data:
        return []
    if not data.endswith(b"\r\n"):
        sys.exit("fortran_floor.py: %s does not end with CR LF" % path)
    records = data[:-2].split(b"\r\n")
    if any(b"\n" in r or b"\r" in r for r in records):
        sys.exit("fortran_floor.py: %s has a CR or LF inside a record" % path)
    return [r.decode("latin-1") for r in records]


def main(argv):
    if len(argv) != 6:
        sys.exit("usage: fortran_floor.py OUT.f90 REPORT report_name PLOT plot_name")
    out, files = argv[1], [(argv[2], argv[3]), (argv[4], argv[5])]
    program = Program()
    for unit, (path, name) in enumerate(files, 10):
        program.statements.append("open(%d, file=%s, status='replace', action='write', form='formatted')"
                                  % (unit, fortran_string(name)))
        program.write_records(unit, read_records(path))
        program.statements.append("close(%d)" % unit)
    with open(out, "w", encoding="latin-1") as f:
        f.write(program.source([name for _, name in files]))


if __name__ == "__main__":
    main(sys.argv)
