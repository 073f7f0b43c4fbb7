# bash completion for planimar-solve.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Everything offered comes from the program's own --help, so an option, a value or a task
# added to the program is offered with no change here:
# - an option is a help line that starts with two blanks, an optional short form ("-h, ") and
#   "--NAME"; a word in capitals after it ("UNIT", "[FILE]", "MM[+PPM]") names its value, and
#   FILE is a file name;
# - the values of UNIT are listed in the option's description as "UNIT: one, two or three."
#   (words in parentheses are explanations, not values);
# - a task is a line of two blanks, its name in small letters and "fields" with its fields.
# A value may follow its option as the next word or after "=" (--angle-unit=deg).

_planimar_solve_help()
{
    local line option='' argument=''
    _planimar_solve_options=() _planimar_solve_tasks=()
    declare -gA _planimar_solve_arguments=() _planimar_solve_texts=() _planimar_solve_fields=()
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ (-[a-zA-Z],\ )?(--[a-z][-a-z]*)(\ \[?([A-Z]+)[^\ ]*)?(\ |$) ]]; then
            option=${BASH_REMATCH[2]} argument=${BASH_REMATCH[4]}
            _planimar_solve_options+=("$option")
            [[ -n ${BASH_REMATCH[1]} ]] && _planimar_solve_options+=("${BASH_REMATCH[1]%, }")
            _planimar_solve_arguments[$option]=$argument
            _planimar_solve_texts[$option]=${line#*"$option"}
        elif [[ $line =~ ^\ \ ([a-z]+)\ +fields\ (.*)$ ]]; then
            _planimar_solve_tasks+=("${BASH_REMATCH[1]}")
            _planimar_solve_fields[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
            option=''
        elif [[ -n $option && $line == \ * ]]; then
            _planimar_solve_texts[$option]+=" $line"
        else
            option=''
        fi
    done < <("$1" --help 2>/dev/null)
}

# The values that the description of an option lists for its argument.
_planimar_solve_values()
{
    local option=$1 argument=${_planimar_solve_arguments[$1]} text word values=()
    text=${_planimar_solve_texts[$option]}
    [[ $text == *"$argument: "* ]] || return
    text=${text#*"$argument: "}
    # Explanations in parentheses go first, then the list ends at its full stop.
    while [[ $text =~ (.*)\([^\(\)]*\)(.*) ]]; do
        text=${BASH_REMATCH[1]}${BASH_REMATCH[2]}
    done
    text=${text%%.*}
    for word in ${text//,/ }; do
        [[ $word == or || $word == and ]] || values+=("$word")
    done
    echo "${values[*]}"
}

_planimar_solve()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]-}
    # --option=VALUE, which bash splits at the "=".
    if [[ $cur == = && $prev == --* ]]; then
        cur=''
    elif [[ $prev == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]-}
    fi
    _planimar_solve_help "${COMP_WORDS[0]}"

    COMPREPLY=()
    local argument=''
    [[ $prev == --* ]] && argument=${_planimar_solve_arguments[$prev]-}
    if [[ $argument == FILE && $cur != -* ]]; then
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
    elif [[ -n $argument && $argument != FILE ]]; then
        # A value of the previous option: its list, when the help gives one.
        mapfile -t COMPREPLY < <(compgen -W "$(_planimar_solve_values "$prev")" -- "$cur")
    elif [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${_planimar_solve_options[*]}" -- "$cur")
    elif [[ " ${COMP_WORDS[*]} " == *" --csv "* ]]; then
        # A CSV table to read.
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
    elif [[ $cur != *=* ]]; then
        # The fields of the task named first, else the triangle's, each named once as
        # FIELD=TEXT; as the first word, the tasks too.
        local task=triangle words
        ((COMP_CWORD > 1)) && [[ -n ${_planimar_solve_fields[${COMP_WORDS[1]}]-} ]] \
            && task=${COMP_WORDS[1]}
        words=$(printf '%s= ' ${_planimar_solve_fields[$task]-})
        ((COMP_CWORD == 1)) && words="${_planimar_solve_tasks[*]} $words"
        mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
        [[ ${COMPREPLY[*]} == *=* ]] && compopt -o nospace 2>/dev/null
    fi
}

complete -F _planimar_solve planimar-solve
