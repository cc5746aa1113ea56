# The matches zsh's completion system adds for a command line, one a line, in OUT.
#
# Usage: zsh -f zsh_matches.zsh FPATH_FOLDER LINE OUT
#
# An interactive zsh on a pseudo-terminal (zsh/zpty) loads the completion system with
# FPATH_FOLDER first in fpath, is given LINE and a TAB, and writes down every match that a
# completion function adds (compadd); it exits once the completion is done, which ends the read.
zmodload zsh/zpty
zpty shell zsh -f -i
zpty -w shell "fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
# Calls that only ask for matches (-O, -A, -D) add none: they are passed on unseen.
zpty -w shell 'compadd() {
    if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
    local -a added
    builtin compadd -O added "$@"
    (($#added)) && print -rl -- $added >>'${(q)3}'
    builtin compadd "$@"
}'
zpty -w shell 'comppostfuncs=(exit)'
zpty -w -n shell "$2"$'\t'
while zpty -r shell; do :; done >/dev/null
