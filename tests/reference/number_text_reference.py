#!/usr/bin/env python3
"""Differential test of the converter's number texts against an exact model.

The model below rebuilds, with exact rational arithmetic, what the conversion must
produce: reading a number text, 1 - p/100, writing "0.######" (or the general form), the
per-patch routine in the three modes and the four output lines.  Every extended (80-bit,
64-bit significand) or double operation is computed exactly with Fraction and then rounded
once to the target format, ties to even, with subnormals and overflow to infinity, the way
the x87 does it.  The curve files are made up here, converted by orvanel-convert and the
bytes (or the error text) compared with the model.

Usage: number_text_reference.py PATH/TO/orvanel-convert [--seed N] [--files N] [--verbose]
Exits 1 on any difference and prints the first few differing inputs.
"""

import concurrent.futures
import math
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

# ---------------------------------------------------------------------------------------
# Binary floating point, emulated exactly.

EXT = (64, -16382, 16383)   # significand bits, smallest normal exponent, largest exponent
DBL = (53, -1022, 1023)


class Overflow(Exception):
    """A rounded result that does not fit the format: infinity."""


def round_to(x, fmt):
    """x (Fraction) rounded to the nearest value of the format, ties to even."""
    if x == 0:
        return Fraction(0)
    prec, emin, emax = fmt
    n, d = x.numerator, x.denominator
    negative = n < 0
    n = -n if negative else n
    e = n.bit_length() - d.bit_length()          # floor(log2 |x|) is e or e - 1
    if (n < (d << e)) if e >= 0 else ((n << -e) < d):
        e -= 1
    q = max(e, emin) - (prec - 1)                # exponent of the last significand bit
    num, den = (n, d << q) if q >= 0 else (n << -q, d)
    m, r = divmod(num, den)
    if 2 * r > den or (2 * r == den and m & 1):
        m += 1
    if m.bit_length() + q > emax + 1:
        raise Overflow()
    value = Fraction(m << q) if q >= 0 else Fraction(m, 1 << -q)
    return -value if negative else value


def ext(x):
    return round_to(x, EXT)


def dbl(x):
    return round_to(x, DBL)


def round_whole(x):
    """x rounded to a whole number, ties to even."""
    m, r = divmod(x.numerator, x.denominator)
    if 2 * r > x.denominator or (2 * r == x.denominator and m & 1):
        m += 1
    return m


_pow10_ext = {}


def pow10_ext(k):
    """The extended value nearest to 10^k."""
    if k not in _pow10_ext:
        _pow10_ext[k] = ext(Fraction(10 ** k))
    return _pow10_ext[k]


def scale_by_ten(value, q):
    """value times 10^q in the three rounded steps: |q| mod 32, 32 * ((|q| div 32) mod 16),
    512 * (|q| div 512); multiplied for q > 0, divided for q < 0."""
    a = abs(q)
    for k in (a % 32, 32 * ((a // 32) % 16), 512 * (a // 512)):
        if k:
            value = ext(value * pow10_ext(k)) if q > 0 else ext(value / pow10_ext(k))
    return value


# ---------------------------------------------------------------------------------------
# Reading a number text.

class NotANumberText(Exception):
    pass


def read_number_text(text, sep):
    """The extended value of a number text; NotANumberText when it is none."""
    i, n = 0, len(text)
    while i < n and text[i] == ' ':
        i += 1
    negative = False
    if i < n and text[i] in '+-':
        negative = text[i] == '-'
        i += 1
    digits = []
    taken = 0
    while i < n and '0' <= text[i] <= '9':
        digits.append(text[i]); i += 1; taken += 1
    fraction_digits = 0
    if i < n and text[i] == sep:
        i += 1; taken += 1
        while i < n and '0' <= text[i] <= '9':
            digits.append(text[i]); i += 1; fraction_digits += 1
    if taken == 0:
        raise NotANumberText(text)
    exponent = 0
    if i < n and text[i] in 'Ee':
        i += 1
        exponent_negative = False
        if i < n and text[i] in '+-':
            exponent_negative = text[i] == '-'
            i += 1
        while i < n and '0' <= text[i] <= '9' and exponent < 500:
            exponent = exponent * 10 + int(text[i]); i += 1
        if exponent_negative:
            exponent = -exponent
    while i < n and text[i] == ' ':
        i += 1
    if i != n:
        raise NotANumberText(text)
    q = exponent - fraction_digits
    if q <= -5120:
        return Fraction(0)
    try:
        value = Fraction(0)
        for c in digits:
            value = ext(ext(value * 10) + int(c))
        value = scale_by_ten(value, q)
    except Overflow:
        raise NotANumberText(text)
    return -value if negative else value


# ---------------------------------------------------------------------------------------
# Writing a number text.

def floor_log10(a):
    """floor(log10 a) for a Fraction a > 0, exactly."""
    n, d = a.numerator, a.denominator
    k = int(math.floor(math.log10(n) - math.log10(d)))

    def at_least(k):  # a >= 10^k
        return n >= d * 10 ** k if k >= 0 else n * 10 ** -k >= d
    while not at_least(k):
        k -= 1
    while at_least(k + 1):
        k += 1
    return k


def eighteen_digits(a):
    """The 18 digits of a > 0 and its exponent E: a ~ 0.d1...d18 x 10^E."""
    k = floor_log10(a)
    whole = round_whole(scale_by_ten(a, 17 - k))
    E = k + 1
    if whole >= 10 ** 18:
        whole = round_whole(ext(Fraction(whole, 10)))
        E += 1
    digits = str(whole)
    assert len(digits) == 18, (a, digits)
    return digits, E


def round_digits_up(kept):
    """kept (a digit string) plus one in its last place; (digits, carried out of d1)."""
    if not kept:
        return '1', True
    s = str(int(kept) + 1)
    if len(s) > len(kept):
        return '1', True
    return s.zfill(len(kept)), False


def write_number_text(x, sep):
    """x (an extended Fraction) as "0.######", or in general form from 10^18 on."""
    if x == 0:
        return '0'
    sign = '-' if x < 0 else ''
    digits, E = eighteen_digits(abs(x))
    if E > 18:
        kept = digits[:15]
        if digits[15] >= '5':
            kept, carried = round_digits_up(kept)
            if carried:
                E += 1
        kept = kept.rstrip('0')
        text = sign + kept[0]
        if len(kept) > 1:
            text += sep + kept[1:]
        return text + 'E' + str(E - 1)
    m = E + 6
    if m < 0:
        kept = ''
    elif m >= 18:
        kept = digits
    else:
        kept = digits[:m]
        if digits[m] >= '5':
            kept, carried = round_digits_up(kept)
            if carried:
                E += 1
    kept = kept.rstrip('0')
    if not kept:
        return '0'
    if E > 0:
        integer = kept[:E].ljust(E, '0')
        rest = kept[E:]
        text = sign + integer
        if rest:
            text += sep + rest
    else:
        text = sign + '0' + sep + '0' * (-E) + kept
    return text


# ---------------------------------------------------------------------------------------
# The conversion: value texts, one patch, the walk and the file.

class ConversionFailure(Exception):
    """An error that ends the build; its text is what the user sees."""


STANDARD, REFLECT, INVERT = 0, 1, 2
MODE_NAMES = {STANDARD: 'standard', REFLECT: 'reflect', INVERT: 'invert'}


def number_from_text(text, sep):
    try:
        return read_number_text(text, sep)
    except NotANumberText:
        raise ConversionFailure("'%s' is not a valid floating point value" % text)


def stored_double(x):
    try:
        return dbl(x)
    except Overflow:
        raise ConversionFailure('Floating point overflow')


def value_text(word, sep):
    """The number text of 1 - p/100 for a percentage word."""
    p = number_from_text(word, sep)
    return write_number_text(ext(1 - ext(p / 100)), sep)


def one_patch(curve_type, channel_texts, reference_text, sep):
    """The four pair texts of a kept patch, or None when the patch is dropped."""
    reference = stored_double(number_from_text(reference_text, sep))
    values = []
    for text in channel_texts:
        if curve_type == REFLECT:
            values.append(stored_double(ext(2 * reference - number_from_text(text, sep))))
        else:
            values.append(stored_double(number_from_text(text, sep)))
    if any(v < 0 for v in values) or any(v > 1 for v in values):
        return None
    pairs = []
    for v in values:
        written = write_number_text(v, sep)
        pairs.append(written + ' ' + reference_text if curve_type == INVERT
                     else reference_text + ' ' + written)
    return pairs


HEADERS = ('CYAN 1E+030 1E+030 ', 'MAGENTA 1E+030 1E+030 ',
           'YELLOW 1E+030 1E+030 ', 'BLACK 1E+030 1E+030 ')


def is_word_character(c):
    return c.isalnum() or c == '.'


def split_words(line):
    words, current = [], ''
    for c in line:
        if is_word_character(c):
            current += c
        elif current:
            words.append(current); current = ''
    if current:
        words.append(current)
    return words


def convert_data_lines(data_lines, curve_type, sep):
    """The press-curves file's bytes for the data lines between the markers (file order),
    or raises ConversionFailure."""
    lists = [[], [], [], []]
    kept = 0
    for line in reversed(data_lines):
        words = split_words(line)
        texts = []
        for k in range(1, 6):
            if k >= len(words):
                raise ConversionFailure('List index out of bounds (%d)' % k)
            texts.append(value_text(words[k], sep))
        pairs = one_patch(curve_type, texts[1:], texts[0], sep)
        if pairs is None:
            continue
        kept += 1
        for channel, pair in zip(lists, pairs):
            channel.append(pair)
    lines = [' '.join([header + str(kept)] + channel) for header, channel in zip(HEADERS, lists)]
    return ''.join(line + '\r\n' for line in lines).encode('cp1252')


def curve_file_text(data_lines):
    lines = ['Curve3 CGATS.17', 'SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K',
             'BEGIN_DATA'] + list(data_lines) + ['END_DATA']
    return ''.join(line + '\r\n' for line in lines)


def expected_outcome(data_lines, curve_type, sep):
    """(exit status, output bytes or None, stderr text) that the converter must give."""
    try:
        return 0, convert_data_lines(data_lines, curve_type, sep), ''
    except ConversionFailure as failure:
        message = str(failure)
        if message and message[-1] > '.':   # the converter's way of ending a message
            message += '.'
        return 1, None, 'orvanel-convert: ' + message + '\n'


# ---------------------------------------------------------------------------------------
# Hand-picked cases: percentage word -> value text (separator "."), as the model gives them.
# They pin the model itself down before it is trusted to judge the converter.

HAND_PICKED_WORDS = [
    # sixth-decimal ties and their neighbours
    ('30.12345', '0.698766'),
    ('30.12335', '0.698767'),
    ('66.6666666', '0.333333'),
    ('0.00005', '1'),
    ('99.99995', '0.000001'),
    ('100.00004', '0'),
    ('100.00005', '-0.000001'),
    # where the walk stops deciding value texts in whole numbers (at most nine digits before the
    # separator and four after it) and the reference path takes over: either side of the edge
    ('12.3456', '0.876544'),
    ('12.34565', '0.876544'),
    ('99.9999', '0.000001'),
    ('100.0001', '-0.000001'),
    ('123456789.9999', '-1234566.899999'),
    ('999999999', '-9999998.99'),
    ('1234567890.5', '-12345677.905'),
    ('000000000.0001', '0.999999'),
    ('0000000000.0001', '0.999999'),
    # separator forms, leading zeros, exponents
    ('.', '1'),
    ('5.', '0.95'),
    ('.5', '0.995'),
    ('0', '1'),
    ('100', '0'),
    ('150', '-0.5'),
    ('1E2', '0'),
    ('1e', '0.99'),
    ('30.5', '0.695'),
    ('88.8', '0.112'),
    ('30.123449999999999999999', '0.698766'),  # within half a unit of the 18th digit of a tie
    ('1.2E', '0.988'),
    ('0E4999', '1'),
    ('0.' + '9' * 5200, '1'),                  # q <= -5120 reads as 0
    # the 18 digits: a whole-number tie goes to even; 10^18 and up is the general form
    ('12345678901234567950', '-123456789012345678'),
    ('12345678901234568050', '-123456789012345680'),
    ('18446744073709551617', '-184467440737095515'),
    ('99999999999999999900', '-999999999999999998'),
    ('100000000000000000100', '-1E18'),
    ('999999999999999950000', '-1E19'),
    ('1844674407370955161600', '-1.84467440737096E19'),
    ('1E22', '-1E20'),
    ('1E400', '-1E398'),
    # all 18 digits written: the accumulation rounds past 2^64 (exact digits would end in 732),
    # and 10^30 is an inexact factor (a correctly rounded reading would end in 541)
    ('949937920967489.73150781', '-9499379209673.89731'),
    ('650481754004866.540543816785547385066857015977', '-6504817540047.6654'),
]

# Whole lines through one patch: (data line, mode, cyan line of the file or the error text).
HAND_PICKED_PATCHES = [
    # Reflect: 2 x reference - channel with the reference rounded to double first
    ('1\t65\t30\t30\t30\t30', REFLECT, 'CYAN 1E+030 1E+030 0'),
    ('1\t75\t50\t50\t50\t50', REFLECT, 'CYAN 1E+030 1E+030 1 0.25 0'),
    ('1\t90\t80\t80\t80\t80', REFLECT, 'CYAN 1E+030 1E+030 1 0.1 0'),
    ('1\t150\t0\t0\t0\t0', STANDARD, 'CYAN 1E+030 1E+030 1 -0.5 1'),
    ('1\t150\t0\t0\t0\t0', INVERT, 'CYAN 1E+030 1E+030 1 1 -0.5'),
    ('1\t150\t0\t0\t0\t0', REFLECT, 'CYAN 1E+030 1E+030 0'),
    ('1\t0\t100.00005\t0\t0\t0', STANDARD, 'CYAN 1E+030 1E+030 0'),
    ('1\t1E22\t0\t0\t0\t0', STANDARD, 'CYAN 1E+030 1E+030 1 -1E20 1'),
    ('1\t1E400\t0\t0\t0\t0', STANDARD, 'Floating point overflow'),
    ('1\t0\t1E4999\t0\t0\t0', STANDARD, "'1E4999' is not a valid floating point value"),
    ('1\t0\t1E5000\t0\t0\t0', STANDARD, "'1E5000' is not a valid floating point value"),
    ('1\t0\t1.2.3\t0\t0\t0', STANDARD, "'1.2.3' is not a valid floating point value"),
    ('1\t0\tE5\t0\t0\t0', STANDARD, "'E5' is not a valid floating point value"),
    ('1\t0\t0\t0\t0', STANDARD, 'List index out of bounds (5)'),
    ('', STANDARD, 'List index out of bounds (1)'),
    # the digits overflow while they are accumulated, though the value would fit
    ('1\t%s\t0\t0\t0\t0' % ('9' * 4900 + '.' + '9' * 100), STANDARD,
     "'%s' is not a valid floating point value" % ('9' * 4900 + '.' + '9' * 100)),
]


def check_model_against_table():
    problems = []
    for word, text in HAND_PICKED_WORDS:
        got = value_text(word, '.')
        if got != text:
            problems.append('model: %r gives %r, table says %r' % (word, got, text))
    for line, mode, text in HAND_PICKED_PATCHES:
        try:
            got = convert_data_lines([line], mode, '.').decode('ascii').split('\r\n')[0]
        except ConversionFailure as failure:
            got = str(failure)
        if got != text:
            problems.append('model: %r in %s gives %r, table says %r'
                            % (line, MODE_NAMES[mode], got, text))
    return problems


# ---------------------------------------------------------------------------------------
# Adversarial percentage words.

def digits(rng, count):
    return ''.join(rng.choice('0123456789') for _ in range(count))


def random_decimal(rng):
    return '%d.%s' % (rng.randint(0, 100), digits(rng, rng.randint(1, 8)))


def sixth_decimal_tie(rng):
    base = '%d.%s5' % (rng.randint(0, 100), digits(rng, 4))
    return rng.choice([
        base,
        base + '0' * rng.randint(1, 20),
        base + '0' * rng.randint(5, 20) + '1',
        base[:-1] + '4' + '9' * rng.randint(5, 25),
        rng.choice(['99.99995', '0.00005', '100.00005', '100.00004', '100.000049999999999',
                    '99.999949999999999999', '0.000049999999999999', '0.000050000000000001',
                    '50.00005', '50.000050000000000000001']),
    ])


def long_digit_run(rng):
    count = rng.randint(20, 60)
    run = digits(rng, count)
    choice = rng.random()
    if choice < 0.2:
        return run                                  # no separator: a huge whole number
    if choice < 0.4:
        return '0' * rng.randint(1, 25) + digits(rng, 2)   # leading zeros
    cut = rng.randint(0, 3)
    if choice < 0.7:
        return run[:cut] + '.' + run[cut:]
    return '.' + '0' * rng.randint(0, 30) + run     # tiny fractions


def with_exponent(rng):
    mantissa = rng.choice(['1', '5', '0.5', '12.5', '3', '0.000000012345', '5.', '.5', '7',
                           random_decimal(rng), '0.' + '0' * rng.randint(15, 40) + '5',
                           '0.' + '0' * rng.randint(400, 600) + digits(rng, 3)])
    e = rng.choice(['E', 'e'])
    exponent = rng.choice(['', '0', '00', '1', '2', '02', '3', '7', '19', '20', '21', '22',
                           '27', '28', '31', '32', '33', '63', '64', '300', '306', '308', '310',
                           '400', '511', '512', '513', '4930', '4931', '4932', '4933', '4999',
                           '5000', '000000000002', '0004999', '0005000', '499', '500',
                           '49999', '5009', str(rng.randint(0, 40))])
    return mantissa + e + exponent


def separator_form(rng):
    return rng.choice(['.', '5.', '.5', '0.', '.0', '00', '007', '0012.50', '100.', '.00001',
                       '000000000000000000000000050', '50.000000000000000000000000',
                       '1e', '1E0', '0E400', '0E4999', '0.0E5000'])


def general_form(rng):
    return rng.choice([
        '1E%d' % rng.randint(19, 330),
        '%d.%sE%d' % (rng.randint(1, 9), digits(rng, rng.randint(1, 20)), rng.randint(18, 40)),
        '%d%s' % (rng.randint(1, 9), digits(rng, rng.randint(19, 30))),
        '999999999999999999999', '100000000000000000000', '99999999999999995E4',
        '1000000000000000000', '100000000000000000000.5', '999999999999999950000',
        '9999999999999999999', '12345678901234567891234', '179769313486231570E293',
        '17976931348623157E294', '1.7976931348623158E310', '1.8E310', '2E310',
        # whole numbers around 2^64, where the accumulation starts to round
        '18446744073709551615', '18446744073709551616', '18446744073709551617',
        '18446744073709551619', '184467440737095516175', '1844674407370955161.7',
        '36893488147419103235', '0.18446744073709551617E20', '12345678901234567950',
        '12345678901234568050'])


def near_hundred(rng):
    return rng.choice([
        '100.' + '0' * rng.randint(0, 20) + digits(rng, rng.randint(1, 4)),
        '99.' + '9' * rng.randint(1, 25) + digits(rng, rng.randint(0, 3)),
        '0.' + '0' * rng.randint(0, 20) + digits(rng, rng.randint(1, 4)),
        '50', '100', '0', '99.9999995', '100.0000005', '0.0000005', '0.0000004999'])


def near_power_of_ten(rng):
    """Percentages whose value 1 - p/100 sits at a power of ten or the 10^18 boundary."""
    k = rng.randint(1, 19)
    return rng.choice([
        '99.' + '9' * rng.randint(0, 3) + '0' * rng.randint(0, 20) + rng.choice(['', '1']),
        '90.' + '0' * rng.randint(10, 22) + rng.choice(['1', '5', '9']),
        '89.' + '9' * rng.randint(10, 22),
        '99999999999999999900', '100000000000000000000', '100000000000000000100',
        '100000000000000000099', '100000000000000000200', '99999999999999999999',
        '1' + '0' * (k + 1) + rng.choice(['', '.5', '1', '00', '99']),
        '9' * (k + 2) + rng.choice(['', '.9', '.5'])])


def eighteen_digit_reading(rng):
    """Percentages from 10^14 to 10^20 with |q| of 28 or more, so that 1 - p/100 is written
    with all 18 digits: the rounded accumulation and the inexact factors show there."""
    whole = str(rng.randint(1, 9)) + digits(rng, rng.randint(13, 19))
    if rng.random() < 0.5:
        return whole + '.' + digits(rng, rng.randint(28, 45))
    zeros = rng.randint(20, 60)
    exponent = zeros + len(whole)
    return '0.' + '0' * zeros + whole + digits(rng, rng.randint(0, 10)) + 'E' + str(exponent)


def extreme_digit_count(rng):
    """Digit runs long enough for the accumulation to overflow or the scaling to vanish."""
    return rng.choice([
        '0.' + '9' * rng.choice([5119, 5120, 5200]),
        '0.' + '0' * rng.choice([5118, 5119, 5125]) + '1',
        '0.' + '0' * rng.choice([4930, 4940, 4950]) + '7',
        '9' * 4900 + '.' + '9' * 100,
        '9' * rng.choice([4931, 4932, 4933]),
        '1' + '0' * 4931, '1' + '0' * 4932])


FAMILIES = [random_decimal, random_decimal, sixth_decimal_tie, sixth_decimal_tie,
            long_digit_run, with_exponent, separator_form, general_form, near_hundred,
            near_power_of_ten, eighteen_digit_reading]


REFERENCE_FAMILIES = [eighteen_digit_reading, eighteen_digit_reading, general_form,
                      long_digit_run, near_power_of_ten, with_exponent]
CHANNEL_FAMILIES = [random_decimal, sixth_decimal_tie, near_hundred, separator_form]


def percentage(rng):
    return rng.choice(FAMILIES)(rng)


def short_decimal(rng, places):
    text = '%.*f' % (places, rng.randint(0, 100 * 10 ** places) / 10 ** places)
    return text


def reflect_line(rng, ident):
    """A line whose channels lie near the mirror's edges: channel percentage C around
    2P - 100 (value 0) and 2P (value 1) for the reference percentage P."""
    places = rng.randint(0, 6)
    scale = 10 ** places
    P = Fraction(rng.randint(0, 100 * scale), scale)
    words = [fmt_fraction(P, places)]
    for _ in range(4):
        choice = rng.random()
        if choice < 0.35:
            C = 2 * P - 100
        elif choice < 0.7:
            C = 2 * P
        else:
            C = 2 * P - 100 + Fraction(rng.randint(0, 100 * scale), scale)
        C += Fraction(rng.choice([0, 0, 0, 1, -1]), scale * rng.choice([1, 10, 10 ** 6]))
        if C < 0:
            C = -C
        words.append(fmt_fraction(C, places + 7))
    return '%d\t%s' % (ident, '\t'.join(words))


def fmt_fraction(value, places):
    """value (a Fraction) as a decimal text, trailing zeros trimmed, no sign."""
    whole, rest = divmod(value.numerator * 10 ** places, value.denominator)
    text = str(whole).rjust(places + 1, '0')
    text = text[:-places] + '.' + text[-places:] if places else text
    return text.rstrip('0').rstrip('.') if '.' in text else text


def comma_word(rng):
    """Words for the decimal comma: commas split words, so only whole numbers and exponents;
    now and then a word with a period (no number text then) or one too large for a double."""
    if rng.random() < 0.01:
        return rng.choice(['30.5', '1E400', '5.'])
    return rng.choice([
        str(rng.randint(0, 100)), str(rng.randint(0, 100)), '0' + str(rng.randint(0, 100)),
        '%dE%d' % (rng.randint(0, 9), rng.randint(0, 2)), '%dE%d' % (rng.randint(1, 99), rng.randint(18, 30)),
        '%d%s' % (rng.randint(1, 9), digits(rng, rng.randint(16, 30))), '1e', '0E4999',
        '000000000000000000000000000000050', str(rng.randint(101, 10 ** 6))])


# ---------------------------------------------------------------------------------------
# Running the converter.

def run_converter(converter, workdir, data_lines, curve_type, sep):
    source = os.path.join(workdir, 'curve.txt')
    target = os.path.join(workdir, 'pressCurves')
    with open(source, 'w', encoding='ascii', newline='') as f:
        f.write(curve_file_text(data_lines))
    # Always given: the model's errors are those of a separator chosen, not of the locale's.
    command = [converter, '--mode', MODE_NAMES[curve_type], '--decimal-separator', sep]
    # A failure the converter meets always says what it is. One that says nothing and writes
    # nothing is the emulator losing the run (seen once under Wine): tried again, up to twice;
    # one that stays silent is reported as it is.
    for _ in range(3):
        if os.path.exists(target):
            os.remove(target)
        status, error = run_once(command + [source, target])
        output = None
        if os.path.exists(target):
            with open(target, 'rb') as f:
                output = f.read()
        if status == 0 or error or output is not None:
            break
    return status, output, error


def run_once(command):
    """The exit status and the messages of one run of the converter."""
    # Its messages go to a file, not a pipe: a process the converter leaves running (under Wine,
    # the system's services) would hold a pipe open and the reading would never end.
    with tempfile.TemporaryFile() as messages:
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=messages,
                                timeout=60, env=dict(os.environ, LC_ALL='C', LANG='C'))
        messages.seek(0)
        # A Windows converter ends its message lines with CR LF, as its system does.
        return result.returncode, messages.read().decode('utf-8', 'replace').replace('\r\n', '\n')


def shortened(text, limit=300):
    return text if len(text) <= limit else text[:limit] + '... (%d characters)' % len(text)


def outcome_text(outcome):
    status, output, error = outcome
    if status == 0 and output is not None:
        return shortened(output.decode('cp1252')).replace('\r\n', '\\r\\n\n    ')
    return 'exit %d, file %s, stderr %r' % (status, 'written' if output else 'none',
                                            shortened(error))


class Difference:
    def __init__(self, lines, curve_type, sep, expected, got):
        self.lines, self.curve_type, self.sep = lines, curve_type, sep
        self.expected, self.got = expected, got

    def __str__(self):
        head = 'mode %s, separator %r, data lines %s' % (MODE_NAMES[self.curve_type], self.sep,
                                                          shortened(repr(self.lines)))
        return '%s\n  expected: %s\n  got:      %s' % (head, outcome_text(self.expected),
                                                       outcome_text(self.got))


def compare(converter, workdir, lines, curve_type, sep):
    expected = expected_outcome(lines, curve_type, sep)
    got = run_converter(converter, workdir, lines, curve_type, sep)
    if got == expected:
        return None
    # Narrow it down to one line where one line alone shows it.
    if len(lines) > 1:
        for line in reversed(lines):
            single = compare(converter, workdir, [line], curve_type, sep)
            if single:
                return single
    return Difference(lines, curve_type, sep, expected, got)


def make_files(rng, files, lines_per_file):
    """(data lines, separators) pairs: files that convert in every mode, and small files
    that stop with an error."""
    cases = []
    ident = 0
    for _ in range(files):
        good, failing = [], []
        while len(good) < lines_per_file:
            ident += 1
            choice = rng.random()
            if choice < 0.2:
                line = reflect_line(rng, ident)
            elif choice < 0.5:
                # a hard reference with channels in range, so that the patch is kept
                line = '%d\t%s\t%s' % (ident, rng.choice(REFERENCE_FAMILIES)(rng),
                                        '\t'.join(rng.choice(CHANNEL_FAMILIES)(rng)
                                                  for _ in range(4)))
            else:
                words = [percentage(rng) for _ in range(5)]
                if rng.random() < 0.01:
                    words[rng.randint(0, 4)] = extreme_digit_count(rng)
                line = '%d\t%s' % (ident, '\t'.join(words))
            try:
                for mode in (STANDARD, REFLECT, INVERT):
                    convert_data_lines([line], mode, '.')
                good.append(line)
            except ConversionFailure:
                failing.append(line)
        cases.append((good, '.'))
        for line in failing[:2]:
            cases.append((good[:2] + [line] + good[2:4], '.'))
        comma_lines = ['%d\t%s' % (ident + k, '\t'.join(comma_word(rng) for _ in range(5)))
                       for k in range(lines_per_file // 3)]
        cases.append((comma_lines, ','))
    return cases


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('converter')
    parser.add_argument('--seed', type=int, default=20261216)
    parser.add_argument("--files", type=int, default=25)
    parser.add_argument('--lines', type=int, default=25)
    parser.add_argument('--show', type=int, default=5, help='differences to print')
    parser.add_argument('--verbose', action='store_true')
    args = parser.parse_args(argv)

    problems = check_model_against_table()
    for problem in problems:
        print(problem)
    if problems:
        return 1

    rng = random.Random(args.seed)
    cases = [([line], mode, '.') for line, mode, _ in HAND_PICKED_PATCHES]
    table_lines = ['%d\t%s\t0\t0\t0\t0' % (k, word) for k, (word, _) in enumerate(HAND_PICKED_WORDS)]
    table_lines += ['%d\t0\t%s\t%s\t%s\t%s' % ((k,) + (word,) * 4)
                    for k, (word, _) in enumerate(HAND_PICKED_WORDS)]
    cases += [(table_lines, mode, '.') for mode in (STANDARD, REFLECT, INVERT)]
    for lines, sep in make_files(rng, args.files, args.lines):
        cases += [(lines, mode, sep) for mode in (STANDARD, REFLECT, INVERT)]

    # The conversions are independent: one at a time per processor, each in a folder of its own.
    def compare_in_own_folder(case):
        lines, mode, sep = case
        with tempfile.TemporaryDirectory() as workdir:
            return compare(args.converter, workdir, lines, mode, sep)

    differences = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        for (lines, mode, sep), difference in zip(cases, pool.map(compare_in_own_folder, cases)):
            if difference:
                differences.append(difference)
                if len(differences) <= args.show:
                    print(difference)
            elif args.verbose:
                print('same: %s %r %d lines' % (MODE_NAMES[mode], sep, len(lines)))
    lines_checked = sum(len(lines) for lines, _, _ in cases)
    print('%d conversions (%d data lines) compared with the model: %d differ'
          % (len(cases), lines_checked, len(differences)))
    return 1 if differences else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
