#!/usr/bin/env bash
# Fails when a C++ file of the tree is off the tree's .clang-format; changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
off=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then :; else off+=("$f"); fi
done
if [ ${#off[@]} -ne 0 ]; then
  echo "These files are off the tree's format:" >&2
  printf '  %s\n' "${off[@]}" >&2
  echo "Fix with: clang-format -i ${off[*]}" >&2
  exit 1
fi
echo "Format: ${#files[@]} files checked, all on format."
