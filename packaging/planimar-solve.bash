# bash completion for planimar-solve.
#
# The options and their arguments come from the program's own --help, so an option added to
# the program is offered with no change here: an option is a help line that starts with two
# blanks and "--"; a word in capitals after it names its argument, and FILE is a file name.

_planimar_solve()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local line options=() argument=''
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ (--[a-z][-a-z]*)(\ \[?([A-Z]+)\]?)?(\ |$) ]]; then
            options+=("${BASH_REMATCH[1]}")
            [[ ${BASH_REMATCH[1]} == "$prev" ]] && argument=${BASH_REMATCH[3]}
        fi
    done < <("${COMP_WORDS[0]}" --help 2>/dev/null)

    COMPREPLY=()
    if [[ -n $argument && $argument != FILE ]]; then
        # A value of the previous option, which has no list to offer.
        return
    elif [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
    elif [[ $argument == FILE || " ${COMP_WORDS[*]} " == *" --csv "* ]]; then
        # A CSV table to read.
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
    elif [[ $cur != *=* ]]; then
        # The six fields of the triangle, each named once as FIELD=TEXT.
        mapfile -t COMPREPLY < <(compgen -W "A= B= C= a= b= c=" -- "$cur")
        compopt -o nospace 2>/dev/null
    fi
}

complete -F _planimar_solve planimar-solve
