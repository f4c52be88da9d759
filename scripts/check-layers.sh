#!/usr/bin/env bash
# Keeps the arrows between the layers pointing one way by stating what each
# part of src/ MAY include; whatever a rule does not allow is an error, and so
# is a folder that has no rule, so a new part cannot slip past.
#
#   calc    the domain: itself and the standard library's computing headers
#   report  presentation: calc, itself, and the same headers (snprintf too)
#   project the project file: calc, itself, the same headers and nlohmann-json
#   sheet   the loader (plain C++, kalvera-batch links it) and the Qt renderers
#   batch   kalvera-batch: no Qt
#   ui      the window program (the project file; files replaced as the sheets are)
#   web     the browser page's binding: no Qt, no I/O of its own (snprintf for
#           the numbers of its JSON texts, as report has it)
#
# Every include of ours names its layer ("calc/request.h").
set -euo pipefail
cd "$(dirname "$0")/.."

# The standard library headers a computation needs: no streams, files,
# threads or clocks.
computing='algorithm|array|bit|cassert|cfloat|charconv|climits|cmath|compare|concepts|cstddef|cstdint|cstdlib|cstring|exception|functional|initializer_list|iterator|limits|memory|new|numeric|optional|span|stdexcept|string|string_view|system_error|tuple|type_traits|utility|variant|vector'
# Any standard C++ or C header: a name with no capital letter and no folder,
# and the POSIX and Windows headers the programs call the system through.
system_any='[a-z_0-9]+(\.h)?|sys/[a-z_]+\.h'
qt='Q[A-Za-z]*|Qt[A-Za-z]*/[A-Za-z]+|qdrawutil\.h'
sheet_face='sheet/sheet_(loader|entry)\.h'
# The program's version, configured from project() (cmake/version.h.in), for
# the programs that show it.
version='kalvera/version\.h'

# rule FILE -> "OURS;SYSTEM": what it may include in quotes and in angle
# brackets, as extended regular expressions.
rule_for() {
    case $1 in
    src/calc/*) echo "calc/.*;$computing" ;;
    src/report/*) echo "(calc|report)/.*;$computing|cstdio" ;;
    src/project/*) echo "(calc|project)/.*;$computing|set|nlohmann/json\.hpp" ;;
    src/sheet/sheet_loader* | src/sheet/sheet_entry.h) echo "(calc|report|sheet)/.*;$system_any" ;;
    src/sheet/*) echo "(calc|report|sheet)/.*;$system_any|$qt" ;;
    src/batch/*) echo "(calc|report|project|batch)/.*|$sheet_face|$version;$system_any|CLI/CLI\.hpp|csv\.h" ;;
    src/ui/*) echo "(calc|report|project|ui)/.*|$sheet_face|sheet/file_replacement\.h|$version|ui_[A-Za-z]+\.h;$system_any|$qt" ;;
    src/web/*) echo "(calc|report|project|web)/.*;$computing|cstdio|emscripten/[a-z_]+\.h" ;;
    *) echo "" ;;
    esac
}

status=0
while IFS= read -r -d '' file; do
    rule=$(rule_for "$file")
    if [[ -z $rule ]]; then
        echo "$file: no layer rule covers this folder; add one to $0" >&2
        status=1
        continue
    fi
    ours=${rule%%;*}
    system=${rule#*;}
    while IFS= read -r line; do
        number=${line%%:*}
        text=${line#*:}
        name=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$text")
        if [[ $text =~ \"[^\"]+\" ]]; then
            allowed=$ours
            shown="\"$name\""
        else
            allowed=$system
            shown="<$name>"
        fi
        if ! [[ $name =~ ^($allowed)$ ]]; then
            echo "$file:$number: may not include $shown" >&2
            status=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
