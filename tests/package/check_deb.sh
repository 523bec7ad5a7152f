#!/usr/bin/env bash
# The Debian package unpacked: its control fields (the dependencies found by shlibdeps, a
# maintainer, a description), its files in /usr, and every program runs from it.
# Usage: check_deb.sh PACKAGE.deb
set -u
deb=$(readlink -f -- "${1:?usage: check_deb.sh PACKAGE.deb}")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ -f $deb ]] || fail "no package $1"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == pursekeep ]] || fail "the package is not named pursekeep"
[[ $(field Version) == 3.0* ]] || fail "the version is $(field Version), not 3.0"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "no proper maintainer: $(field Maintainer)"
[[ -n $(field Section) ]] || fail "no section"
depends=$(field Depends)
for library in libc6 libncursesw6 libstdc++6; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends does not name $library: $depends"
done
description=$(field Description)
(($(wc -l <<<"$description") > 3)) || fail "the description has no long part"
# apt remove leaves each user's data: the description says where it stays.
grep -qF "~/.local/share/pursekeep/drive-a" <<<"$description" ||
  fail "the description does not say where drive A:'s folder stays"

root=$(mktemp -d)
trap 'rm -rf -- "$root"' EXIT
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
for file in usr/bin/pursekep usr/bin/pursekep-convert usr/bin/pursekep-export usr/share/man/man1/pursekep.1.gz \
  usr/share/man/man1/pursekep-convert.1.gz usr/share/doc/pursekeep/PURSEKEP.DOC \
  usr/share/doc/pursekeep/copyright usr/share/doc/pursekeep/changelog.gz; do
  [[ -s $root/$file ]] || fail "the package has no /$file"
done
[[ -z $(find "$root" -path "$root/usr/local*" -print -quit) ]] || fail "the package puts files in /usr/local"
for program in "$root"/usr/bin/*; do
  name=$(basename "$program")
  [[ -s $root/usr/share/man/man1/$name.1.gz ]] || fail "$name has no man page in the package"
  version=$("$program" --version </dev/null) || fail "the unpacked $name --version failed"
  grep -q "3\.0" <<<"$version" || fail "the unpacked $name --version says: $version"
done
"$root/usr/bin/pursekep" --help </dev/null | grep -qxF "  /usr/share/doc/pursekeep/PURSEKEP.DOC" ||
  fail "the packaged pursekep --help does not name /usr/share/doc/pursekeep/PURSEKEP.DOC"
echo "the package $(basename "$deb") unpacks, and every program runs from it"
