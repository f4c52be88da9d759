#!/bin/sh
# Fails when the x86-64 code of the library given holds an instruction that
# computes on the FP unit: SSE/AVX arithmetic, conversions and comparisons
# of scalars or packed floats, and every x87 instruction. Moves of float bits
# between registers and memory are fine: they neither round nor raise flags.
#
#   no_fp_instructions.sh OBJDUMP LIBRARY
set -eu
objdump=$1
library=$2
found=$("$objdump" -d --no-show-raw-insn "$library" | awk -F '\t' 'NF >= 2 {
    split($2, words, " ")
    m = words[1]
    if (m ~ /^v?(add|sub|mul|div|sqrt|min|max|round|rcp|rsqrt|fmadd|fmsub|fnmadd|fnmsub)[a-z0-9]*[sp][sdh]$/ ||
        m ~ /^v?u?comis[sdh]$/ || m ~ /^v?cmp[a-z]*[sp][sd]$/ || m ~ /^v?cvt/ ||
        (m ~ /^f/ && m !~ /^f(n?stcw|ldcw)$/))
        print
}')
if [ -n "$found" ]; then
    echo "floating-point instructions in $library:" >&2
    echo "$found" | head -20 >&2
    exit 1
fi
