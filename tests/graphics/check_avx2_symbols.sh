#!/usr/bin/env bash
# check_avx2_symbols.sh OBJECT: fails when the object of the AVX2 kernels defines a weak symbol
# outside its own (unnamed) namespace. The linker keeps one copy of a weak symbol for the whole
# program; a copy made in this object may hold AVX2 instructions and would then run on
# processors without them. The one weak data word every C++ object with cleanups carries (the
# pointer to the exception personality routine) holds no code and is allowed.
set -euo pipefail
object=${1:?usage: check_avx2_symbols.sh OBJECT}
# nm types: W and V weak code and data, u unique globals (template statics) that link the same way.
found=$(nm --defined-only -C "$object" | awk '$2 == "W" || $2 == "V" || $2 == "u" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' \
  | grep -v -e '^DW\.ref\.__gxx_personality_v0$' -e '^bf::(anonymous namespace)::' || true)
if [ -n "$found" ]; then
  echo "$object defines weak symbols outside its own namespace:"
  echo "$found"
  exit 1
fi
echo "no weak symbol outside the unnamed namespace in $object"
