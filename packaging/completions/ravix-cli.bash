# bash completion for ravix-cli

# Languages ravix-cli can speak: English is built in; every vocabulary file
# in the download cache is another (its name starts with the language).
_ravix_cli_languages() {
  local dir="${TMPDIR:-/tmp}/ravix-$(id -u)" file name
  local -A seen=([en]=1)
  printf '%s\n' en
  for file in "$dir"/*.strings; do
    [[ -f $file ]] || continue
    name=${file##*/}
    name=${name%%.*}
    [[ -n $name && -z ${seen[$name]} ]] || continue
    seen[$name]=1
    printf '%s\n' "$name"
  done
}

_ravix_cli() {
  local cur prev words cword split
  _init_completion -s || return

  case $prev in
    -f | --file)
      _filedir
      return
      ;;
    -l | --locale)
      COMPREPLY=($(compgen -W "$(_ravix_cli_languages)" -- "$cur"))
      return
      ;;
    -p | --precision)
      COMPREPLY=($(compgen -W "$(seq 0 28)" -- "$cur"))
      return
      ;;
    --list)
      COMPREPLY=($(compgen -W "units functions constants currencies zones words" -- "$cur"))
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '-p --precision -n --no-cache -v --verbose -l --locale
      -f --file --json -q --quiet --list -h --help -V --version' -- "$cur"))
  fi
  # An expression is free text: nothing to offer for it.
} &&
  complete -F _ravix_cli ravix-cli
