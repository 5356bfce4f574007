#!/usr/bin/env bash
# The shipped program is a 64-bit Windows GUI executable whose own texts are GBK bytes.
set -eu
exe=$1
dump=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-x86-64' <<<"$dump" || { echo "not a 64-bit PE: $exe"; exit 1; }
grep -q 'Subsystem.*(Windows GUI)' <<<"$dump" || { echo "not a GUI program: $exe"; exit 1; }
# "程序设置" in code page 936.
LC_ALL=C grep -q $'\xB3\xCC\xD0\xF2\xC9\xE8\xD6\xC3' "$exe" || { echo "no GBK literal in $exe"; exit 1; }
# ... and not as UTF-8.
if LC_ALL=C grep -q $'\xE7\xA8\x8B\xE5\xBA\x8F' "$exe"; then echo "UTF-8 literal in $exe"; exit 1; fi
# A version resource, so Explorer's properties name the program and its version.
LC_ALL=C grep -qaP 'P\x00r\x00o\x00d\x00u\x00c\x00t\x00V\x00e\x00r\x00s\x00i\x00o\x00n' "$exe" ||
  { echo "no version resource in $exe"; exit 1; }
echo "ok: $exe"
