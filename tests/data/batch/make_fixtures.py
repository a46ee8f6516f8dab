#!/usr/bin/env python3
"""Builds the hand-made fixtures of the batch-run tests (validate and
reconcile over 2026-03-02..2026-03-04 and two stations) from the file
layouts. Run it from this folder; the expected outputs under expected/ were
checked by hand.

Tolvane.ini     two stations, in this order (not the order of their names):
                  "WTST-AM"          number 1 (S1), folder WTST, Eastern, DST
                  'KBAT/FM, "Gulf"'  number 2 (S2), folder KBAT, Central, no DST
                both validate against CMINV01.DAT; length tolerance 5 s;
                no proximity matching.
CMINV01.DAT     C100 (02/01-06/30/2026, Aux Mark 59.90 s), C200 (all 2026,
                30.00 s), 7001 (ended 03/01/2026, 15.00 s).
WTST/030226S1   log: C100, C200, M999 (not in the inventory: "Missing"), a
                line the loader rejects; audit: C100 and C200 aired, M999
                missed, one play from no log.
WTST/030326S1   audit only: the day has no log.
WTST/030426S1   log and audit of C100 and C200, both aired: a clean day.
KBAT/030226S2   log: C100 logged at 00045 ("Length"), 7001 ("Date");
                audit: C100 aired, 7001 missed, a spot of the day before
                ("Wrong Day").
KBAT/030326S2   log: C200; audit: C200 aired, then cut short inside its
                second record (a warning; the first record is used).
KBAT/030426S2   log only (C100): the day has no audit.
"""
import datetime
import os
import struct


def log_line(kind, time, fields=()):
    s = bytearray(b' ' * 67)
    s[0] = ord(kind)
    s[1:5] = time.encode('cp1252').ljust(4)[:4]
    for d, width, text in fields:
        s[d + 4:d + 4 + width] = text.encode('cp1252').ljust(width)[:width]
    return bytes(s) + b'\r\n'


def header(station):
    return log_line('I', '    ', [(8, 28, station), (36, 2, 'tv'), (38, 5, '0.1.0')])


def spot(time, seq, cart, desc, length, cust):
    return log_line('C', time, [(1, 3, ':' + seq), (4, 4, cart), (8, 24, desc), (34, 5, length),
                                (39, 4, 'COM'), (43, 6, cust), (51, 4, 'PR01')])


def title(time, text):
    return log_line('P', time, [(1, 31, text)])


def unix(y, mo, d, h=0, mi=0, s=0):
    return int((datetime.datetime(y, mo, d, h, mi, s) - datetime.datetime(1970, 1, 1)).total_seconds())


def adt_rec(real, txn, logt, length, status, texts, ch=None):
    b = struct.pack('<iHiiHB', real, txn, logt, length, status, 1)
    for i, t in enumerate(texts):
        b += bytes([ch]) if i == 4 and ch is not None else t.encode('cp1252')
        b += b'\xff'
    return b


def play(day, offset_h, log_hms, real_hms, cart, length, desc, cust='', log_day=None):
    """A PlayCart record of local times on `day` (log time on `log_day`, or
    none when log_hms is None); `offset_h` hours give UTC."""
    y, mo, d = day
    real = unix(y, mo, d, *real_hms) + offset_h * 3600
    if log_hms is None:
        logt = 0
    else:
        ly, lmo, ld = log_day or day
        logt = unix(ly, lmo, ld, *log_hms) + offset_h * 3600
    return adt_rec(real, 0, logt, length, 1, [cart, cust, desc, 'AGENCY', '', 'MAIN'], ch=1)


def inv_rec(cart, desc, loglen, length, aux, beg, end):
    r = (cart.encode('cp1252').ljust(9, b'\0')[:9] + desc.encode('cp1252').ljust(25, b'\0')[:25] +
         loglen.encode().ljust(5, b'\0')[:5] + struct.pack('<iiii', length, aux, beg, end))
    assert len(r) == 55
    return r


def inv_day(y, m, d):
    return unix(y, m, d) + 28800


def write(path, data):
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


write('CMINV01.DAT', b''.join([
    inv_rec('C100', 'ACME AUTO', '00100', 6012, 5990, inv_day(2026, 2, 1), inv_day(2026, 6, 30)),
    inv_rec('C200', 'CAFE BELLA', '00030', 3060, 3000, inv_day(2026, 1, 1), inv_day(2026, 12, 31)),
    inv_rec('7001', 'CONTEST PROMO', '00015', 1549, 1500, inv_day(2026, 1, 1), inv_day(2026, 3, 1)),
]))

# WTST-AM, Eastern standard time (UTC = local + 5 h).
EST = 5
write('WTST/030226S1.LOG', b''.join([
    header('WTST-AM'),
    title('0600', 'MORNING DRIVE'),
    spot('0600', '01', 'C100', 'ACME AUTO', '00100', 'C00001'),
    spot('0600', '02', 'C200', 'CAFE BELLA', '00030', 'C00002'),
    b'?' * 67 + b'\r\n',
    spot('0615', '01', 'M999', 'GONE CART', '00030', 'C00003'),
]))
write('WTST/030226S1.ADT', b''.join([
    play((2026, 3, 2), EST, (6, 0, 1), (6, 0, 3), 'C100', 5990, 'ACME AUTO', 'C00001'),
    play((2026, 3, 2), EST, (6, 0, 2), (6, 1, 3), 'C200', 3000, 'CAFE BELLA', 'C00002'),
    play((2026, 3, 2), EST, None, (7, 30, 0), '9001', 1000, 'HAND PLAYED LINER'),
]))
write('WTST/030326S1.ADT',
      play((2026, 3, 3), EST, (6, 0, 1), (6, 0, 3), 'C100', 5990, 'ACME AUTO', 'C00001'))
write('WTST/030426S1.LOG', b''.join([
    header('WTST-AM'),
    spot('0900', '01', 'C100', 'ACME AUTO', '00100', 'C00001'),
    spot('0900', '02', 'C200', 'CAFE BELLA', '00030', 'C00002'),
]))
write('WTST/030426S1.ADT', b''.join([
    play((2026, 3, 4), EST, (9, 0, 1), (9, 0, 2), 'C100', 5990, 'ACME AUTO', 'C00001'),
    play((2026, 3, 4), EST, (9, 0, 2), (9, 1, 2), 'C200', 3000, 'CAFE BELLA', 'C00002'),
]))

# KBAT/FM, Central standard time all year (UTC = local + 6 h).
CST = 6
write('KBAT/030226S2.LOG', b''.join([
    header('KBAT-FM'),
    spot('1200', '01', 'C100', 'ACME AUTO', '00045', 'C00001'),
    spot('1200', '02', '7001', 'CONTEST PROMO', '00015', 'C00009'),
]))
write('KBAT/030226S2.ADT', b''.join([
    play((2026, 3, 2), CST, (12, 0, 1), (12, 0, 4), 'C100', 4500, 'ACME AUTO', 'C00001'),
    play((2026, 3, 2), CST, (23, 45, 1), (0, 2, 0), 'C200', 3000, 'CAFE BELLA', 'C00002',
         log_day=(2026, 3, 1)),
]))
write('KBAT/030326S2.LOG', b''.join([
    header('KBAT-FM'),
    spot('1300', '01', 'C200', 'CAFE BELLA', '00030', 'C00002'),
]))
whole = play((2026, 3, 3), CST, (13, 0, 1), (13, 0, 1), 'C200', 3000, 'CAFE BELLA', 'C00002')
write('KBAT/030326S2.ADT', whole + whole[:17 + 3])
write('KBAT/030426S2.LOG', b''.join([
    header('KBAT-FM'),
    spot('1400', '01', 'C100', 'ACME AUTO', '00100', 'C00001'),
]))

settings = [
    '[General]',
    'LengthCheck=5',
    '',
    '[Stations]',
    'Count=2',
    'StnGUID_00={6B1D2F30-0001-4C00-8000-000000000001}',
    'StnName_00=WTST-AM',
    'StnID_00=WTST-AM',
    'StnNo_00=1',
    'LogPath_00=WTST',
    'UseInv_00=True',
    'InvFile_00=CMINV01.DAT',
    'TimeZoneName_00=Eastern Standard Time',
    'TimeZoneText_00=(UTC-05:00) Eastern Time (US & Canada)',
    'ObserveDST_00=True',
    'StnGUID_01={6B1D2F30-0002-4C00-8000-000000000002}',
    'StnName_01=KBAT/FM, "Gulf"',
    'StnID_01=KBAT-FM',
    'StnNo_01=2',
    'LogPath_01=KBAT',
    'UseInv_01=True',
    'InvFile_01=CMINV01.DAT',
    'TimeZoneName_01=Central Standard Time',
    'TimeZoneText_01=(UTC-06:00) Central Time (US & Canada)',
    'ObserveDST_01=False',
    '',
    '[LogReconcile]',
    'ProximityType=0',
]
write('Tolvane.ini', ''.join(line + '\r\n' for line in settings).encode('cp1252'))
