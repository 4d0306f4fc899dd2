#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as an
# installer would see it: the files where Debian wants them, the programs
# running from an unpacked root, the desktop entry valid, and what lintian
# says of it (printed; its remarks do not fail the check).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

rm -f "$build"/vtconsole_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vtconsole_*.deb)
echo "package: $deb"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Recommends\|Section\):/  &/p'

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/vtconsole ./usr/bin/vtnode-sim ./usr/bin/vtctl ./usr/share/man/man1/vtctl.1.gz \
            ./usr/share/applications/vtconsole.desktop \
            ./usr/share/icons/hicolor/scalable/apps/vtconsole.svg \
            ./usr/share/vtconsole/translations/vtconsole_ru.qm \
            ./usr/share/man/man1/vtconsole.1.gz ./usr/share/man/man1/vtnode-sim.1.gz \
            ./usr/share/doc/vtconsole/copyright ./usr/share/doc/vtconsole/changelog.gz; do
  grep -qx "$file" <<<"$contents" || { echo "check-package: $file is not in the package" >&2; exit 1; }
done
for unit in vtconsole-monitor.service; do
  [ -f "packaging/$unit" ] || continue
  grep -qx "./usr/lib/systemd/system/$unit" <<<"$contents" ||
    { echo "check-package: the unit $unit is not in the package" >&2; exit 1; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/vtconsole" --version
"$root/usr/bin/vtconsole" --headless --create-config "$root/check.cfg" >/dev/null
grep -q "COMMON" "$root/check.cfg" || { echo "check-package: the unpacked program wrote no configuration" >&2; exit 1; }
for page in "$root"/usr/share/man/man1/*.1.gz; do
  # Every page formats without a warning.
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || { echo "check-package: $(basename "$page"): $warnings" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/vtconsole.desktop"
fi
if command -v lintian >/dev/null; then
  echo "lintian says:"
  lintian --tag-display-limit 0 "$deb" | sed 's/^/  /' || true
fi
echo "check-package: the package is complete"
