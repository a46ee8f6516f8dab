#!/usr/bin/env python3
"""Builds the small hand-made fixtures of the command-line tests from the file
layouts: a station log (69-byte lines), an inventory (55-byte records) and
audits (17-byte fixed part + six texts ended by byte 255). Run it from this
folder; the expected outputs are checked by hand, not generated here."""
import struct


def log_line(kind, time, fields=()):
    s = bytearray(b' ' * 67)
    s[0] = ord(kind)
    s[1:5] = time.encode('cp1252').ljust(4)[:4]
    for d, width, text in fields:
        b = text.encode('cp1252').ljust(width)[:width]
        s[d + 4:d + 4 + width] = b
    return bytes(s) + b'\r\n'


log = b''.join([
    log_line('I', '    ', [(8, 28, 'WTST-AM'), (36, 2, 'tv'), (38, 5, '0.1.0')]),
    log_line('P', '0600', [(1, 31, 'MORNING SHOW'), (32, 5, '06000'), (39, 4, 'MUS')]),
    log_line('L', '0601', [(1, 24, 'LIVE READ: CAF\u00c9 BELLA')]),
    log_line('D', '0602', [(1, 2, 'CR'), (3, 4, '07'), (27, 29, 'NETWORK JOIN')]),
    log_line('D', '0603', [(1, 2, 'LW'), (3, 4, '12'), (27, 29, 'LOAD WINDOW A')]),
    log_line('D', '0615', [(1, 2, 'LR'), (3, 5, '00200'), (27, 29, 'BREAK ONE'), (56, 5, '00300')]),
    log_line('C', '0615', [(1, 3, ':01'), (4, 4, 'C100'), (8, 24, 'ACME AUTO, INC.'), (34, 5, '00100'),
                           (39, 4, 'COM'), (43, 6, '100100'), (49, 1, 'F'), (51, 4, 'AUTO')]),
    log_line('C', '0615', [(1, 3, ':02'), (4, 4, 'C200'), (8, 24, 'CAF\u00c9 "BELLA"'), (34, 5, '00030'),
                           (39, 4, 'COM'), (43, 6, '100200'), (51, 4, 'FOOD')]),
    log_line('C', '0615', [(1, 3, ':03'), (4, 4, 'C300'), (8, 24, 'OLD STYLE LENGTH'), (34, 5, '0130 '),
                           (39, 4, 'COM'), (43, 6, '100300'), (51, 4, 'SERV')]),
    log_line('C', '0615', [(1, 3, ':04'), (4, 4, '****')]),
    log_line('D', '0629', [(1, 2, 'PC'), (3, 5, '00010'), (8, 4, 'N001'), (12, 4, 'NEWS'), (23, 4, 'NEWS'),
                           (27, 29, 'NEWS INTRO'), (56, 6, '000003')]),
    log_line('D', '0630', [(1, 2, 'LS'), (3, 5, '00100'), (27, 29, 'BREAK TWO'), (56, 5, '00015')]),
    log_line('C', '0630', [(1, 3, ':01'), (4, 4, '7001'), (8, 24, 'CONTEST PROMO'), (34, 5, '00015'),
                           (39, 4, 'PRO'), (43, 6, '000001'), (51, 4, 'STN')]),
    log_line('D', '0645', [(1, 2, 'LP'), (3, 5, '00030'), (27, 29, 'BREAK THREE')]),
    log_line('B', '0650'),
    log_line('D', '0655', [(1, 2, 'xf'), (3, 4, '05'), (27, 29, 'STUDIO LIGHTS')]),
    log_line('c', '0655', [(1, 3, ':01'), (4, 4, 's201'), (8, 24, 'PSA LOWER CASE'), (34, 5, '00030')]),
    log_line('D', '0656', [(1, 2, 'ZZ'), (27, 29, 'UNKNOWN CODE')]),
])
open('show.LOG', 'wb').write(log)


def inv_rec(cart, desc, loglen, length, aux, beg, end):
    r = (cart.encode('cp1252').ljust(9, b'\0')[:9] + desc.encode('cp1252').ljust(25, b'\0')[:25] +
         loglen.encode().ljust(5, b'\0')[:5] + struct.pack('<iiii', length, aux, beg, end))
    assert len(r) == 55
    return r


def day(y, m, d):
    import datetime
    return int((datetime.date(y, m, d) - datetime.date(1970, 1, 1)).days) * 86400 + 28800


inv = b''.join([
    inv_rec('C200', 'CAF\u00c9 "BELLA"', '00030', 3060, 3000, day(2026, 1, 1), day(2026, 12, 31)),
    inv_rec('C100', 'ACME AUTO, INC.', '00100', 6012, 5990, day(2026, 2, 1), day(2026, 6, 30)),
    inv_rec('7001', 'CONTEST PROMO', '00015', 1549, 1500, 0, day(2030, 1, 1)),
    inv_rec('ABCDEFGHI', 'DESCRIPTION OF 25 CHARS!!', '00060', 599999, 0, day(2026, 3, 2), day(2026, 3, 2)),
]) + b'XXXXX'
open('show.DAT', 'wb').write(inv)


def adt_rec(real, txn, logt, length, status, seq, texts, ch=None):
    b = struct.pack('<iHiiHB', real, txn, logt, length, status, seq)
    for i, t in enumerate(texts):
        if i == 4 and ch is not None:
            b += bytes([ch])
        else:
            b += t.encode('cp1252')
        b += b'\xff'
    return b


recs = [
    adt_rec(1772452805, 0, 1772452801, 6012, 1, 0, ['C100', '100100', 'ACME AUTO, INC.', 'AGY-C100', '', 'MAIN LOG'], ch=3),
    adt_rec(1772452805, 16, 0, 0, 1, 1, ['', '', '', '', 'S4010400', 'SWITCHER']),
    adt_rec(1772452806, 17, 0, 0, 1, 2, ['', '', '', '', 'RF010400', 'SWITCHER']),
    adt_rec(1772452900, 31, 0, 0, 41, 3, ['', '', 'UNKNOWN EVENT', '', '', 'SYSTEM']),
    adt_rec(1772453000, 0, 0, 3060, 29, 4, ['C10000001', '', 'NINE CHARACTER CART', '', '', 'A WINDOW NAME OF THIRTY CHARS!'], ch=8),
    adt_rec(1772453100, 10, 1772453100, 0, 1, 255, ['', '', 'NETWORK JOIN', '', '', 'RELAY 7']),
]
open('show.ADT', 'wb').write(b''.join(recs))
# The same audit cut short inside its third record's texts.
damaged = recs[0] + recs[1] + recs[2][:17 + 3]
open('damaged.ADT', 'wb').write(damaged)


# The log editor's hour totals and template insertion. hours.LOG: a second
# item at 05:59 that the repair moves to 06:00 (with its spot), and an hour
# 7 of more than 60 minutes.
def spot(time, seq, cart, desc, length, ctype='COM '):
    return log_line('C', time, [(1, 3, seq), (4, 4, cart), (8, 24, desc), (34, 5, length), (39, 4, ctype)])


def header():
    return log_line('I', '    ', [(8, 28, 'WTST-AM'), (36, 2, 'tv'), (38, 5, '0.1.0')])


hours = b''.join([
    header(),
    log_line('P', '0500', [(1, 31, 'MORNING SHOW'), (32, 5, '00300'), (39, 4, 'M')]),
    log_line('D', '0510', [(1, 2, 'LR'), (3, 5, '00200'), (27, 29, 'BREAK ONE')]),
    spot('0510', ':01', 'C100', 'ACME AUTO, INC.', '00130'),
    spot('0510', ':02', 'C200', 'CAFE BELLA', '00045'),
    log_line('C', '0510', [(1, 3, ':03'), (4, 4, '****')]),
    log_line('D', '0530', [(1, 2, 'PC'), (3, 5, '00030'), (8, 4, 'N001'), (12, 4, 'N'), (27, 29, 'NEWS INTRO')]),
    log_line('L', '0559', [(1, 24, 'TOP OF THE HOUR')]),
    log_line('D', '0559', [(1, 2, 'LP'), (3, 5, '00015'), (27, 29, 'BREAK TWO')]),
    spot('0559', ':01', '7001', 'CONTEST PROMO', '00015', 'PRO '),
    log_line('D', '0700', [(1, 2, 'LR'), (3, 5, '06000'), (27, 29, 'LONG FORM')]),
    spot('0700', ':01', 'C400', 'INFOMERCIAL', '06030'),
])
open('hours.LOG', 'wb').write(hours)

insert = b''.join([
    header(),
    log_line('P', '0600', [(1, 31, 'MORNING SHOW'), (32, 5, '06000'), (39, 4, 'M')]),
    log_line('D', '0615', [(1, 2, 'LR'), (3, 5, '00200'), (27, 29, 'BREAK ONE')]),
    spot('0615', ':01', 'C100', 'ACME AUTO, INC.', '00100'),
    spot('0615', ':02', 'C200', 'CAFE BELLA', '00030'),
    log_line('L', '0617', [(1, 24, 'AFTER BREAK')]),
    log_line('D', '0630', [(1, 2, 'LS'), (3, 5, '00100'), (27, 29, 'BREAK TWO')]),
    spot('0630', ':01', '7001', 'CONTEST PROMO', '00015', 'PRO '),
])
open('insert.LOG', 'wb').write(insert)

late = b''.join([
    header(),
    log_line('P', '2300', [(1, 31, 'LATE SHOW'), (32, 5, '06000'), (39, 4, 'M')]),
    log_line('D', '2358', [(1, 2, 'LR'), (3, 5, '00100'), (27, 29, 'LAST BREAK')]),
    spot('2358', ':01', 'C100', 'ACME AUTO, INC.', '00100'),
    log_line('L', '2359', [(1, 24, 'LOG END')]),
])
open('late.LOG', 'wb').write(late)

# The template's spots are numbered :01 and :03 and its break carries a
# block total of its own (00:45): the insertion keeps both as they are.
template = b''.join([
    log_line('I', '    ', [(8, 28, 'TEMPLATE'), (36, 2, 'tv'), (38, 5, '0.1.0')]),
    log_line('D', '0000', [(1, 2, 'LR'), (3, 5, '00100'), (27, 29, 'TEMPLATE BREAK'), (56, 5, '00045')]),
    spot('0000', ':01', 'T001', 'TEMPLATE SPOT ONE', '00030'),
    spot('0000', ':03', 'T002', 'TEMPLATE SPOT TWO', '00030'),
    log_line('L', '0001', [(1, 24, 'TEMPLATE NOTE')]),
])
open('template.FMT', 'wb').write(template)
