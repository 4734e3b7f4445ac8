#!/usr/bin/env bash
# The layer check on a two-layer fixture tree: it passes the clean tree and names each fault.
set -uo pipefail
check="$1"; fixture="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
failed=0

# expect NAME STATUS PATTERN...: runs the check on $tmp/tree; the exit status and every pattern must match.
expect() {
  local name="$1" status="$2"; shift 2
  local out got
  out="$("$check" --root "$tmp/tree" "$tmp/tree/layers.txt" 2>&1)"; got=$?
  if [ "$got" != "$status" ]; then
    echo "FAIL $name: exit $got, expected $status"; echo "$out"; failed=1; return
  fi
  for pattern in "$@"; do
    if ! grep -qF -- "$pattern" <<<"$out"; then
      echo "FAIL $name: no \"$pattern\" in:"; echo "$out"; failed=1; return
    fi
  done
  echo "ok $name"
}
fresh() { rm -rf "$tmp/tree"; cp -r "$fixture" "$tmp/tree"; }

fresh
expect "clean tree passes" 0

fresh
printf '#include "high/C.h"\n' >"$tmp/tree/low/B.h"  # the deliberate wrong include: low reaches up
expect "a lower folder including a higher one fails" 1 \
  'low/B.h:1: includes high/C.h (high), which low does not declare' '1 layer fault(s)'

fresh
printf '#pragma once\n#include "low/Gone.h"\n' >"$tmp/tree/high/D.h"
expect "an include of a missing file fails" 1 'high/D.h:2: includes low/Gone.h, which does not exist'

fresh
mkdir "$tmp/tree/stray"; printf '#pragma once\n' >"$tmp/tree/stray/E.h"
expect "a file in no declared folder fails" 1 'stray/E.h: is in no folder of the layer table'

fresh
printf '  #  include <high/C.h>\n' >"$tmp/tree/low/B.h"  # spacing and angle brackets are includes too
expect "an angle-bracket include is checked" 1 'low/B.h:1: includes high/C.h (high), which low does not declare'

exit $failed
