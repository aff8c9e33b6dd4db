#!/usr/bin/env bash
# Checks the Windows DLL's interface as the host sees it: IVESKO is the one
# export, under its own name; the DLL needs only the system's DLLs; and IVESKO
# removes its two 4-byte arguments itself (__stdcall: it returns with ret 8).
#   usage: tests/windows/check_dll.sh path/to/ivesko.dll
set -euo pipefail
dll="${1:?usage: check_dll.sh path/to/ivesko.dll}"
objdump=i686-w64-mingw32-objdump
headers="$("$objdump" -p "$dll")"

exports="$(echo "$headers" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p')"
echo "check_dll: exported names: $(echo $exports)"
if [ "$exports" != "IVESKO" ]; then
  echo "check_dll: FAIL: expected IVESKO as the only export" >&2
  exit 1
fi

imports="$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)"
echo "check_dll: needs: $(echo $imports)"
if ! grep -qix 'kernel32.dll' <<<"$imports"; then
  echo "check_dll: FAIL: no import of KERNEL32.dll found; cannot tell what the DLL needs" >&2
  exit 1
fi
for name in $imports; do
  case "$(echo "$name" | tr '[:upper:]' '[:lower:]')" in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll) ;;
    *) echo "check_dll: FAIL: needs $name, which is not a system DLL" >&2; exit 1 ;;
  esac
done

# The first return of IVESKO's code.
base="$(echo "$headers" | sed -n 's/^ImageBase[[:space:]]*//p')"
rva="$(echo "$headers" | sed -n '/^Export Address Table -- Ordinal Base/,/^$/p' | sed -n 's/.*+base\[ *1\] *\([0-9a-f]*\) Export RVA.*/\1/p')"
start=$(printf '0x%x' $((0x$base + 0x$rva)))
code="$("$objdump" -d "$dll" --start-address="$start" --stop-address=$(printf '0x%x' $((start + 4096))))"
first_return="$(grep -m1 -E '\sret' <<<"$code" | sed 's/.*\(ret.*\)$/\1/' | tr -s ' \t' ' ')"
echo "check_dll: IVESKO at $start returns with: $first_return"
if [ "$first_return" != "ret \$0x8" ]; then
  echo "check_dll: FAIL: IVESKO does not remove its 8 bytes of arguments (__stdcall)" >&2
  exit 1
fi
echo "check_dll: ok"
