# fish completion for ravix-cli

# Languages ravix-cli can speak: English is built in; every vocabulary file
# in the download cache is another (its name starts with the language).
function __ravix_cli_languages
    set -l dir (set -q TMPDIR; and echo $TMPDIR; or echo /tmp)/ravix-(id -u)
    begin
        echo en
        for file in $dir/*.strings
            test -f $file; and string replace -r '\..*$' '' -- (basename $file)
        end
    end | sort -u
end

complete -c ravix-cli -s p -l precision -x -a '(seq 0 28)' -d 'Decimals of the answers'
complete -c ravix-cli -s n -l no-cache -d 'Download rates and vocabulary again'
complete -c ravix-cli -s v -l verbose -d 'Log to standard error'
complete -c ravix-cli -s l -l locale -x -a '(__ravix_cli_languages)' -d 'Language of the vocabulary'
complete -c ravix-cli -s f -l file -r -F -d 'Compute the lines of a file'
complete -c ravix-cli -l json -d 'Print one JSON object per input line'
complete -c ravix-cli -s q -l quiet -d 'No error reasons on standard error'
complete -c ravix-cli -l list -x -a 'units functions constants currencies zones words' -d 'List what can be written'
complete -c ravix-cli -s h -l help -d 'Show the options'
complete -c ravix-cli -s V -l version -d 'Show the version'
# An expression is free text: no file names for it.
complete -c ravix-cli -f
