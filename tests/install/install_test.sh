#!/usr/bin/env bash
# install_test.sh BUILD CONSUMER_SRC CXX LIBDIR INCLUDEDIR MANDIR DATADIR VERSION [--skip]
# Installs BUILD into a temporary prefix, checks what lands there, runs the
# installed program, checks the manual page and completions, and builds a
# consumer of the library with CMake and with pkg-config.
set -euo pipefail
build=$1 consumer=$2 cxx=$3 libdir=$4 includedir=$5 mandir=$6 datadir=$7 version=$8
if [ "${9:-}" = --skip ]; then
  echo "skipped: this build makes only the test programs"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# expect WHAT WANTED GOT
expect() { [ "$2" = "$3" ] || fail "$1: wanted '$2', got '$3'"; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/ravix-cli "$libdir/ravix/ravix-tz.so" "$mandir/man1/ravix-cli.1.gz" \
    "$datadir/bash-completion/completions/ravix-cli" \
    "$datadir/zsh/vendor-completions/_ravix-cli" \
    "$datadir/fish/vendor_completions.d/ravix-cli.fish" \
    "$datadir/doc/ravix/copyright" "$datadir/doc/ravix/changelog.gz" \
    "$includedir/ravix/calculator.h" "$includedir/ravix/engine.h" \
    "$libdir/libravix.a" "$libdir/cmake/ravix/ravixConfig.cmake" \
    "$libdir/cmake/ravix/ravixConfigVersion.cmake" "$libdir/cmake/ravix/ravixTargets.cmake" \
    "$libdir/pkgconfig/ravix.pc"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/ravix-cli" ] || fail "bin/ravix-cli is not executable"
# Nothing of the build tree may leak into what is installed.
if grep -rl -- "$build" "$prefix/$libdir/cmake" "$prefix/$libdir/pkgconfig" >/dev/null 2>&1; then
  fail "the installed CMake or pkg-config files name the build folder"
fi

# The installed program, downloads off and with a cache folder of its own.
mkdir -p "$work/tmp"
run() { RAVIX_RATES_URL= RAVIX_CRYPTO_URL= RAVIX_LOCALES_URL= TMPDIR=$work/tmp "$@"; }
expect "installed ravix-cli" "3.11 mi." "$(run "$prefix/bin/ravix-cli" "5 km in miles")"
expect "installed ravix-cli -V" "ravix-cli v$version" "$(run "$prefix/bin/ravix-cli" -V)"

# The manual page renders without a warning.
page=$work/ravix-cli.1
gzip -dc "$prefix/$mandir/man1/ravix-cli.1.gz" >"$page"
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$page" 2>&1)
  expect "groff warnings on the manual page" "" "$warnings"
fi
grep -q "^\.TH RAVIX-CLI 1 .*ravix $version" "$page" || fail "the manual page's title names no version $version"
# Every option of the program (those below, and any its help text names) is
# documented in the manual page and known to every completion.
options=$({
  printf '%s\n' --precision --no-cache --verbose --locale --file --json --quiet --help --version
  "$prefix/bin/ravix-cli" --help | grep -oE -- '--[a-z][a-z-]+'
} | sort -u)
for option in $options; do
  grep -qF -- "${option//-/\\-}" "$page" || fail "the manual page lacks $option"
  for completion in "$datadir/bash-completion/completions/ravix-cli" \
      "$datadir/zsh/vendor-completions/_ravix-cli" "$datadir/fish/vendor_completions.d/ravix-cli.fish"; do
    grep -qE -- "(^|[^a-z-])(${option}|-l ${option#--})([^a-z-]|\$)" "$prefix/$completion" ||
      fail "$completion lacks $option"
  done
done

# Completions: valid scripts, and the languages offered for --locale are
# English and every vocabulary file in the cache folder.
bash -n "$prefix/$datadir/bash-completion/completions/ravix-cli" || fail "bash completion does not parse"
cache=$work/tmp/ravix-$(id -u)
mkdir -p "$cache" && chmod 700 "$cache"
: >"$cache/de.strings"
: >"$cache/pt-BR.strings"
languages=$(TMPDIR=$work/tmp bash -c 'complete() { :; }; source "$1"; _ravix_cli_languages' _ \
  "$prefix/$datadir/bash-completion/completions/ravix-cli" | sort | tr '\n' ' ')
expect "bash completion languages" "de en pt-BR " "$languages"
# What Tab offers in bash, where bash-completion is installed.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  mkdir -p "$work/docs" && : >"$work/docs/budget.txt"
  offered() {
    TMPDIR=$work/tmp bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _ravix_cli ravix-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"; printf "%s\n" "${COMPREPLY[@]}"' _ \
      "$prefix/$datadir/bash-completion/completions/ravix-cli" "$@" | sort | tr '\n' ' '
  }
  expect "bash: --locale" "de en pt-BR " "$(offered ravix-cli --locale "")"
  expect "bash: --locale=p" "pt-BR " "$(offered ravix-cli --locale=p)"
  expect "bash: -f" "$work/docs/budget.txt " "$(offered ravix-cli -f "$work/docs/b")"
  expect "bash: --j" "--json " "$(offered ravix-cli --j)"
fi
if command -v zsh >/dev/null; then
  zsh -n "$prefix/$datadir/zsh/vendor-completions/_ravix-cli" || fail "zsh completion does not parse"
fi
if command -v fish >/dev/null; then
  completion=$prefix/$datadir/fish/vendor_completions.d/ravix-cli.fish
  fish -n "$completion" || fail "fish completion does not parse"
  languages=$(TMPDIR=$work/tmp fish -c "source '$completion'; __ravix_cli_languages" | sort | tr '\n' ' ')
  expect "fish completion languages" "de en pt-BR " "$languages"
fi

# A CMake project of someone else's: find_package(ravix) and ravix::ravix.
cmake -S "$consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/consumer" >/dev/null
expect "CMake consumer" "3.11 mi.|950|1900|error" \
  "$(run "$work/consumer/consumer" "5 km in miles" "rent = 950" "rent * 2" "1 / 0" | paste -sd '|')"

# The same program built with the flags pkg-config gives.
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
expect "pkg-config version" "$version" "$(pkg-config --modversion ravix)"
# shellcheck disable=SC2046 # the flags are meant to split
"$cxx" -std=c++20 -o "$work/consumer-pc" "$consumer/main.cpp" $(pkg-config --cflags --libs ravix)
expect "pkg-config consumer" "3.11 mi." "$(run "$work/consumer-pc" "5 km in miles")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed tree, program, manual page, completions and both consumers: all right"
