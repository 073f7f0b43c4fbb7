#!/usr/bin/env bash
# One check of the Debian package: package_check.sh CHECK DEB BUILT_SOLVE, where DEB is the
# package that the package_build test made and BUILT_SOLVE the build tree's planimar-solve.
# Each check unpacks the package into a temporary root of its own.
set -euo pipefail
check=$1 deb=$2 built_solve=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case $check in
contents)
    for path in usr/bin/planimar usr/bin/planimar-solve \
        usr/share/applications/planimar.desktop \
        usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128}/apps/planimar.png \
        usr/share/icons/hicolor/scalable/apps/planimar.svg \
        usr/share/metainfo/org.planimar.planimar.metainfo.xml \
        usr/share/man/man1/planimar.1.gz usr/share/man/man1/planimar-solve.1.gz \
        usr/share/bash-completion/completions/planimar-solve \
        usr/share/doc/planimar/copyright usr/share/doc/planimar/changelog.gz; do
        [ -f "$root/$path" ] || fail "the package has no /$path"
    done
    for size in 16 32 48 64 128; do
        identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/planimar.png" \
            | grep -qx "${size}x$size" || fail "the ${size}x$size icon has another size"
    done
    # Depends as dpkg-shlibdeps found it from the binaries.
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
        [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = fonts-dejavu-extra ] || fail "no condensed faces"
    # The unpacked program answers as the build tree's does, and leaves no file behind.
    run=$work/run
    mkdir "$run"
    for arguments in "a=3 b=4 c=5" "--json a=3 b=4 C=90" "--version"; do
        # shellcheck disable=SC2086
        packaged=$(cd "$run" && "$root/usr/bin/planimar-solve" $arguments)
        # shellcheck disable=SC2086
        expected=$(cd "$run" && "$built_solve" $arguments)
        [ "$packaged" = "$expected" ] || fail "planimar-solve $arguments: $packaged"
    done
    [ -z "$(ls -A "$run")" ] || fail "planimar-solve left files: $(ls -A "$run")"
    ;;
validators)
    desktop-file-validate "$root/usr/share/applications/planimar.desktop"
    appstreamcli validate --no-net --strict \
        "$root/usr/share/metainfo/org.planimar.planimar.metainfo.xml"
    lintian --fail-on error,warning "$deb"
    ;;
manpages)
    # In a UTF-8 locale, as the Russian captions and the degree sign in them need; an ASCII
    # locale has no glyph for them.
    for page in "$root"/usr/share/man/man1/{planimar,planimar-solve}.1.gz; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done
    ;;
completion)
    # The packaged completion, asked as bash asks it, with the packaged program on the PATH.
    offered=$(PATH="$root/usr/bin:$PATH" bash -c '
        source "$1"
        complete() {
            COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
            _planimar_solve
            echo "${COMPREPLY[*]}"
        }
        complete planimar-solve --
        complete planimar-solve b=4 ""
        complete planimar-solve --csv --delimiter ""
        complete planimar-solve direct X1=5 ""
        complete planimar-solve ""
    ' bash "$root/usr/share/bash-completion/completions/planimar-solve")
    mapfile -t lines <<<"$offered"
    for option in --json --csv --delimiter --help --version; do
        [[ " ${lines[0]} " == *" $option "* ]] || fail "'--' offers no $option: ${lines[0]}"
    done
    [ "${lines[1]}" = "A= B= C= a= b= c=" ] || fail "fields offered: ${lines[1]}"
    [ -z "${lines[2]-}" ] || fail "a delimiter is completed: ${lines[2]}"
    [ "${lines[3]}" = "X1= Y1= alpha= S=" ] || fail "the direct task's fields offered: ${lines[3]}"
    [[ " ${lines[4]} " == *" inverse direct area A= "* ]] || fail "tasks offered: ${lines[4]}"
    ;;
install)
    # Installed into and removed from a throwaway root with a database of its own; the
    # machine's own package database is never touched.
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: dpkg needs root, even for a root of its own"; exit 77; }
    target=$work/target
    admin=$target/var/lib/dpkg
    mkdir -p "$admin/info" "$admin/updates"
    : >"$admin/status"
    dpkg_() { dpkg --root="$target" --admindir="$admin" --log=/dev/null "$@"; }
    dpkg_ --force-depends --install "$deb" >/dev/null
    dpkg_ --listfiles planimar | while read -r path; do
        [ -e "$target$path" ] || fail "listed but not installed: $path"
    done
    # Nothing written but the package's own files: no settings file, nothing else.
    written=$(cd "$target" && find . -path ./var -prune -o ! -type d -print | sed 's/^\.//' | sort)
    listed=$(dpkg_ --listfiles planimar | while read -r path; do
        [ -d "$target$path" ] || echo "$path"; done | sort)
    [ "$written" = "$listed" ] \
        || fail "files beyond the package's: $(comm -23 <(echo "$written") <(echo "$listed"))"
    dpkg_ --purge planimar >/dev/null
    ! dpkg_ --listfiles planimar >/dev/null 2>&1 || fail "dpkg still lists the package"
    left=$(cd "$target" && find . -mindepth 1 -path ./var -prune -o -print)
    [ -z "$left" ] || fail "left after removal: $left"
    ;;
*)
    fail "no check named $check"
    ;;
esac
