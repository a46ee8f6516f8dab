#!/usr/bin/env python3
"""Builds the hand-made fixtures of the audit report command tests from the
file layouts: audits of station number 1 (suffix S1) for 03/07/26, 03/08/26
(the change to daylight time in the Eastern zone) and 03/10/26 (03/09/26 has
no file), and a template file "qdAudit.afb". Run it from this folder; the
expected outputs under expected/ were checked by hand."""
import datetime
import struct


def utc(y, mo, d, h, mi, s):
    return int((datetime.datetime(y, mo, d, h, mi, s) - datetime.datetime(1970, 1, 1)).total_seconds())


def rec(real, txn, log, length, status, seq, cart='', cust='', desc='', agency='', swmsg='', window='', ch=None):
    b = struct.pack('<iHiiHB', real, txn, log, length, status, seq)
    texts = [cart, cust, desc, agency, swmsg, window]
    for j, t in enumerate(texts):
        raw = t.encode('cp1252')
        if j == 4 and ch is not None:
            raw = bytes([ch]) + raw
        b += raw + b'\xff'
    return b


def day_records(y, mo, d, utc_offset_h):
    # Local hh:mm:ss to UTC with the day's offset.
    def t(h, mi, s):
        return utc(y, mo, d, h, mi, s) + utc_offset_h * 3600
    return b''.join([
        rec(t(0, 0, 5), 8, 0, 0, 1, 0, window='MAIN LOG'),                                   # AutoOn
        rec(t(6, 0, 0), 0, t(6, 0, 0), 3050, 1, 1, 'C100', '100100', 'ACME AUTO', 'AGY ONE', '', 'REC 1', ch=1),
        rec(t(6, 0, 0), 0, t(6, 0, 0), 1500, 1, 2, 'C200', '0', 'THE "BIG" SALE', 'AGY, TWO', '', 'REC 2', ch=2),
        rec(t(6, 0, 30), 0, t(6, 0, 30), 6000, 2, 0, '7001', '1', 'CONTEST PROMO', '', '', 'REC 3', ch=3),
        rec(t(6, 1, 0), 16, 0, 0, 1, 0, '', '', '', '', 'S4010400', 'SWITCHER'),               # PcToSw
        rec(t(6, 2, 0), 18, 0, 0, 1, 0, 'ABCD', '12345', 'Begin', '', '', 'ZOZ'),             # ZOZBegin
        rec(t(6, 3, 0), 21, 0, 0, 1, 0, 'CFG1', '', 'Config', '', '', 'SETUP'),               # cfgChngd
        rec(t(6, 4, 0), 11, 0, 2000, 1, 0, 'R100', '', 'REMOTE SPOT', '', '', 'RMT'),         # RmtPlay
        rec(t(6, 5, 0), 0, t(6, 5, 0), 0, 29, 0, '', '', 'MISSING ONE', '', '', 'REC 4', ch=1),  # Cart Missing
        rec(t(6, 6, 0), 0, 0, 1234, 1, 0, 'N001', '', 'NEWS INTRO', '', '', 'REC 5', ch=9),    # channel 9
        rec(t(6, 7, 0), 23, 0, 0, 1, 0, 'X1', '', 'ODD TYPE', '', '', 'ODD'),                 # unknown type
    ])


open('030726S1.ADT', 'wb').write(day_records(2026, 3, 7, 5))
open('030826S1.ADT', 'wb').write(day_records(2026, 3, 8, 4))
open('031026S1.ADT', 'wb').write(day_records(2026, 3, 10, 4))


def short(text, width):
    raw = text.encode('cp1252')
    return bytes([len(raw)]) + raw.ljust(width, b'\0')


def template(name, txn, sts, channels, view, mask):
    r = (short(name, 30) + struct.pack('<I', txn) + sts.to_bytes(5, 'little') +
         struct.pack('<H', channels) + short(view, 30) + short(mask, 20))
    assert len(r) == 94
    return r


ALL_STS = (1 << 34) - 1
afb = struct.pack('<i', 2) + b'\0' * 256 + b''.join([
    template('Plays Logged', 1, ALL_STS, 510, 'rvLoggedOnly', ''),
    template('Spots', (1 << 23) - 1, ALL_STS, 510, 'rvDefault', 'Commercials'),
])
open('qdAudit.afb', 'wb').write(afb)
