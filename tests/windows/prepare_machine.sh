#!/usr/bin/env bash
# Makes a Debian machine able to cross-build the engine for 32-bit Windows and
# to run the result under Wine: the mingw-w64 toolchain, Wine with its 32-bit
# half, and a way to start 32-bit programs.
#
# Wine runs a 32-bit Windows program in a 32-bit Linux process. Where the
# kernel cannot start 32-bit programs itself (some virtual machines), they are
# started through QEMU's user-mode emulator, registered with binfmt_misc. The
# emulator comes from Debian's archive through apt, which checks the archive's
# signature; the one of Debian 12 cannot run Wine (it ignores Wine's address
# hints), so it is taken from Debian 13, whose package has no dependencies.
#   usage: tests/windows/prepare_machine.sh CACHE_DIR
set -euo pipefail
cache="${1:?usage: prepare_machine.sh CACHE_DIR}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"

say() { echo "prepare_machine: $*"; }

packages=()
command -v i686-w64-mingw32-g++ >/dev/null 2>&1 || packages+=(g++-mingw-w64-i686)
[ -x /usr/lib/wine/wine ] || packages+=(wine wine32:i386)
if [ ${#packages[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  say "installing ${packages[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
fi

# Can this kernel start a 32-bit program?
if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  say "32-bit programs run natively"
  exit 0
fi

qemu="$cache/qemu/usr/bin/qemu-i386"
if [ ! -x "$qemu" ]; then
  say "32-bit programs do not start here; fetching QEMU's user-mode emulator"
  apt_dir="$cache/apt"
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  cat >"$apt_dir/sources/debian-13.sources" <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: trixie
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
               -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
               -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update -qq
  (cd "$apt_dir" && apt-get "${apt_options[@]}" download -qq qemu-user)
  rm -rf "$cache/qemu"
  mkdir -p "$cache/qemu"
  dpkg-deb --fsys-tarfile "$apt_dir"/qemu-user_*.deb | tar -x -C "$cache/qemu" ./usr/bin/qemu-i386
  rm -f "$apt_dir"/qemu-user_*.deb
fi

binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt"
fi
entry="$binfmt/pile-qemu-i386"
if [ -e "$entry" ]; then
  echo -1 >"$entry"
fi
# 32-bit x86 ELF executables and shared objects; F: the emulator is opened now,
# so it serves every process, also in other mount namespaces.
printf '%s' ':pile-qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':F' >"$binfmt/register"
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  say "32-bit programs still do not start, also through $qemu"
  exit 1
fi
say "32-bit programs run through $qemu"
