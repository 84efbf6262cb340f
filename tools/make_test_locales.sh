#!/usr/bin/env bash
# Compiles the locales the tests read numbers under into a folder of the build's own, for the
# C library to find there by LOCPATH: the tests then need no locale generated on the system.
# Usage: tools/make_test_locales.sh FOLDER   (needs Debian's locales package for the sources)
set -euo pipefail
folder=$1
# Each as NAME SOURCE CHARSET: the UTF-8 locales of the tests, five in other charsets, one
# whose character set the system cannot convert (a copy of ISO-8859-1 by another name), and one
# whose numbers name no decimal point (en_US otherwise), which localedef builds only when told to.
locales=(
  "en_US.UTF-8 en_US UTF-8" "en_IN.UTF-8 en_IN UTF-8" "hi_IN.UTF-8 hi_IN UTF-8"
  "zh_CN.UTF-8 zh_CN UTF-8" "de_DE.UTF-8 de_DE UTF-8" "de_CH.UTF-8 de_CH UTF-8"
  "fr_FR.UTF-8 fr_FR UTF-8" "cs_CZ.UTF-8 cs_CZ UTF-8"
  "fr_FR@euro fr_FR@euro ISO-8859-15" "ru_RU.KOI8-R ru_RU KOI8-R" "zh_CN.GB18030 zh_CN GB18030"
  "de_DE.ISO-8859-1 de_DE ISO-8859-1" "ja_JP.EUC-JP ja_JP EUC-JP"
  "de_DE.X-NO-SUCH-CHARSET de_DE $folder/X-NO-SUCH-CHARSET"
  "xx_NONE.UTF-8 $folder/xx_NONE UTF-8"
)
mkdir -p "$folder"
{
  for category in IDENTIFICATION CTYPE COLLATE MONETARY TIME MESSAGES PAPER NAME ADDRESS \
    TELEPHONE MEASUREMENT; do
    printf 'LC_%s\ncopy "en_US"\nEND LC_%s\n' "$category" "$category"
  done
  printf 'LC_NUMERIC\ndecimal_point ""\nthousands_sep ""\ngrouping -1\nEND LC_NUMERIC\n'
} >"$folder/xx_NONE"
zcat /usr/share/i18n/charmaps/ISO-8859-1.gz |
  sed 's/^<code_set_name> .*/<code_set_name> X-NO-SUCH-CHARSET/' >"$folder/X-NO-SUCH-CHARSET"
pids=()
for entry in "${locales[@]}"; do
  read -r name source charset <<<"$entry"
  [ -e "$folder/$name/LC_NUMERIC" ] && continue
  # localedef warns of what it need not build (and exits 1 for warnings): the locale is made.
  localedef -c -i "$source" -f "$charset" "$folder/$name" >/dev/null 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
for entry in "${locales[@]}"; do
  read -r name _ <<<"$entry"
  [ -e "$folder/$name/LC_NUMERIC" ] || { echo "could not make the locale $name" >&2; exit 1; }
done
