#!/usr/bin/env python3
"""The name codec on the program's own code page 932 table gives, for every code point
and every byte pair, what it gives on ICU's converter.

    name_codec_tables_test.py ICU-PROGRAM TABLE-PROGRAM   (both name_codec_table builds)
"""
import subprocess
import sys

# Microsoft's mapping, which both must have: not U+301C and U+2212 as in plain Shift_JIS,
# and an IBM extension written as FA40 rather than its NEC-selected copy at EEEF.
EXPECTED = ["encode FF5E 8160", "encode FF0D 817c", "encode 2170 fa40",
            "decode 8160 5eff", "decode 817C 0dff", "decode EEEF 7021"]


def table(program):
    out = subprocess.run([program, "--every-code-point"], check=True, capture_output=True,
                         text=True).stdout
    return out.splitlines()


def main():
    icu, own = table(sys.argv[1]), table(sys.argv[2])
    failed = False
    for name, lines in (("ICU", icu), ("table", own)):
        missing = sorted(set(EXPECTED) - set(lines))
        if missing:
            print(f"FAIL: the {name} codec lacks Microsoft's mapping: {missing}")
            failed = True
    if len(icu) != len(own):
        print(f"FAIL: {len(icu)} lines from ICU's codec, {len(own)} from the table's")
        failed = True
    differ = [(a, b) for a, b in zip(icu, own) if a != b]
    if differ:
        print(f"FAIL: the table's codec differs from ICU's in {len(differ)} of {len(icu)} cases:")
        for a, b in differ[:20]:
            print(f"  ICU {a}  table {b}")
        failed = True
    if failed:
        return 1
    print(f"PASS: the table's codec gives what ICU's gives in all {len(icu)} cases")
    return 0


if __name__ == "__main__":
    sys.exit(main())
