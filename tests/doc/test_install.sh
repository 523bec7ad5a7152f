#!/usr/bin/env bash
# `make install` with DESTDIR puts every file in place under the prefix, every program with its
# man page, and the installed pursekep --help names the guide where it now is; `make uninstall`
# with the same DESTDIR removes every file again (the install's list holds the paths without
# DESTDIR, and no newline after the last one: both once left files behind).
# Usage: test_install.sh BUILD_FOLDER
set -u
build=$(readlink -f -- "${1:?usage: test_install.sh BUILD_FOLDER}")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
stage=$(mktemp -d)
manifest="$build/install_manifest.txt"
# The install rewrites the build's list of installed files, which `make uninstall` reads: it
# gets back what it held.
saved=$(mktemp)
had_manifest=0
[[ -f $manifest ]] && cp -- "$manifest" "$saved" && had_manifest=1
restore() {
  if ((had_manifest)); then cp -- "$saved" "$manifest"; else rm -f -- "$manifest"; fi
  rm -rf -- "$stage" "$saved"
}
trap restore EXIT

DESTDIR=$stage cmake --install "$build" >/dev/null || fail "cmake --install failed"
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
root=$stage$prefix
for file in bin/pursekep bin/pursekep-convert share/man/man1/pursekep.1.gz \
  share/man/man1/pursekep-convert.1.gz share/doc/pursekeep/PURSEKEP.DOC \
  share/doc/pursekeep/README.md share/doc/pursekeep/LICENSE share/doc/pursekeep/copyright \
  share/doc/pursekeep/changelog.gz; do
  [[ -s $root/$file ]] || fail "make install did not put $prefix/$file in place"
done
for program in "$root"/bin/*; do
  name=$(basename "$program")
  [[ -x $program ]] || fail "$name is not executable"
  [[ -s $root/share/man/man1/$name.1.gz ]] || fail "$name was installed without its man page"
  "$program" --version </dev/null >/dev/null || fail "the installed $name --version failed"
done
gzip -t "$root"/share/man/man1/*.gz || fail "a man page is not a sound gzip file"
help=$("$root/bin/pursekep" --help </dev/null)
grep -qxF "  $prefix/share/doc/pursekeep/PURSEKEP.DOC" <<<"$help" ||
  fail "pursekep --help does not name $prefix/share/doc/pursekeep/PURSEKEP.DOC"
grep -qF "$prefix/share/man/man1/pursekep.1.gz" <<<"$help" ||
  fail "pursekep --help does not name the man page under $prefix"
installed=$(find "$stage" -type f | wc -l)

source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
make -s -C "$source" uninstall BUILD="$build" DESTDIR="$stage" >/dev/null || fail "make uninstall failed"
left=$(find "$stage" -type f)
[[ -z $left ]] || fail "make uninstall left: $left"
[[ ! -e $root/share/doc/pursekeep ]] || fail "make uninstall left the folder share/doc/pursekeep"
echo "make install puts $installed files under $prefix, and make uninstall removes them"
