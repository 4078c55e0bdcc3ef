#!/usr/bin/env bash
# Runs kq_assets on the fixture tree and compares its report with the expected one.
set -uo pipefail
binary=$1
tree=$2
expected=$3

writable=$(mktemp -d)
trap 'rm -rf "$writable"' EXIT

actual=$("$binary" "$tree" "$writable" 2>/dev/null | sed "s|$(cd "$tree" && pwd)/|<root>/|")
status=${PIPESTATUS[0]}
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  exit 1
fi
# The broken JSON file makes the run fail.
[[ $status -eq 1 ]] || { echo "expected exit status 1, got $status"; exit 1; }
