# bash completion for planimar-solve.
#
# The options, the tasks and their fields come from the program's own --help, so an option or
# a task added to the program is offered with no change here: an option is a help line that
# starts with two blanks and "--"; a word in capitals after it names its argument, and FILE is
# a file name; a task is a line of two blanks, its name and "fields" with its fields.

_planimar_solve()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local line options=() argument='' tasks=() fields='' triangle=''
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ (--[a-z][-a-z]*)(\ \[?([A-Z]+)\]?)?(\ |$) ]]; then
            options+=("${BASH_REMATCH[1]}")
            [[ ${BASH_REMATCH[1]} == "$prev" ]] && argument=${BASH_REMATCH[3]}
        elif [[ $line =~ ^\ \ ([a-z]+)\ +fields\ (.*)$ ]]; then
            tasks+=("${BASH_REMATCH[1]}")
            [[ ${BASH_REMATCH[1]} == triangle ]] && triangle=${BASH_REMATCH[2]}
            [[ ${BASH_REMATCH[1]} == "${COMP_WORDS[1]}" && $COMP_CWORD -gt 1 ]] \
                && fields=${BASH_REMATCH[2]}
        fi
    done < <("${COMP_WORDS[0]}" --help 2>/dev/null)
    # Without a task named first, the triangle's fields.
    [[ -z $fields ]] && fields=$triangle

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
        # The fields of the task, each named once as FIELD=TEXT, and first the tasks.
        local words
        words=$(printf '%s= ' $fields)
        ((COMP_CWORD == 1)) && words="${tasks[*]} $words"
        mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
        compopt -o nospace 2>/dev/null
    fi
}

complete -F _planimar_solve planimar-solve
