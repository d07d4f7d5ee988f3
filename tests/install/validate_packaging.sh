#!/usr/bin/env bash
# Runs the desktop's validators over the menu entry and the software centre's entry, and groff
# over the manual page. Usage: validate_packaging.sh PACKAGING_DIR MAN_PAGE   (exit 77: skipped)
set -uo pipefail
dir=$1 man=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing (scripts/setup installs desktop-file-utils and appstream)"; exit 77; }
done
status=0
desktop-file-validate "$dir"/*.desktop || status=1
# --no-net: the screenshot's address is not fetched; everything else is checked.
appstreamcli validate --no-net "$dir"/*.metainfo.xml || status=1
# The menu entry and the software centre's entry name each other.
id=$(basename "$dir"/*.metainfo.xml .metainfo.xml)
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$dir/$id.metainfo.xml" || { echo "$id.metainfo.xml does not launch $id.desktop"; status=1; }
[ -f "$dir/$id.desktop" ] || { echo "no $id.desktop beside $id.metainfo.xml"; status=1; }
if command -v groff > /dev/null; then
  warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$man" 2>&1)
  [ -z "$warnings" ] || { echo "$warnings"; status=1; }
fi
exit $status
