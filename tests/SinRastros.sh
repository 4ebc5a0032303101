#!/usr/bin/env bash
# Runs a command (a test run) and fails when it leaves the machine otherwise than it found it. The
# command runs with folders of its own: TMPDIR an empty one, and HOME another (the XDG folders in
# it), so that what it starts writes no home of the user's through them and what other programs
# write there meanwhile is none of the run's. It fails when anything is left in the temporary
# folder, anything was written into the run's home (what the tests would write into the user's,
# run by hand), a home's permissions changed, or a locale was added to or removed from the
# machine's. ccache's cache and the project's caches stay the user's, which builds and checks of
# other checkouts share. Interrupted (INT, TERM), it removes its folders as at a normal end.
# Silent when it holds, so that the test run's own summary closes the output.
#   SinRastros.sh COMANDO [ARGUMENTOS...]
set -uo pipefail

aqui=$(cd "$(dirname "$0")/.." && pwd)
base=${TMPDIR:-/tmp}

# A T-SQL server started in the folder runs in a session of its own, which an interrupt sent to
# the run's process group does not reach: it is stopped before the folder goes.
limpia() {
    local d
    for d in "$tmp"/servidor-tsql.*; do
        [ -d "$d" ] && bash "$aqui/scripts/servidor_tsql.sh" detiene "$d" >/dev/null 2>&1
    done
    rm -rf "$tmp" "$casa"
}

# Once the command has ended (the signal reached its process group too), and by the same signal,
# so that whoever started the run sees it interrupted.
interrumpida() {
    limpia
    trap - "$1"
    kill -"$1" $$
}

tmp=$(mktemp -d "$base/modelos-prueba.XXXXXX") || exit 1
casa=$(mktemp -d "$base/modelos-casa.XXXXXX") || {
    rm -rf "$tmp"
    exit 1
}
trap 'interrumpida INT' INT
trap 'interrumpida TERM' TERM
# The T-SQL server's own user puts its cluster there: it may enter, not list.
chmod 711 "$tmp"
modos=$(stat -c %A "$HOME" "$casa")
locales=$(locale -a 2>/dev/null)
cache_ccache=$(ccache -k cache_dir 2>/dev/null)
[ -z "$cache_ccache" ] || export CCACHE_DIR=$cache_ccache
# Root's T-SQL build is in a system folder, whatever the home.
[ -n "${MODELOS_CACHE:-}" ] || [ "$(id -u)" = 0 ] || export MODELOS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}

TMPDIR=$tmp HOME=$casa XDG_CONFIG_HOME=$casa/.config XDG_CACHE_HOME=$casa/.cache XDG_DATA_HOME=$casa/.local/share \
    XDG_STATE_HOME=$casa/.local/state "$@"
resultado=$?

fallas=()
restos=$(cd "$tmp" && find . -mindepth 1 -maxdepth 2 | sort | head -20)
[ -z "$restos" ] || fallas+=("quedó en la carpeta temporal ($tmp):"$'\n'"$restos")
escrito=$(cd "$casa" && find . -mindepth 1 | sort | head -20 | sed 's|^\.|~|')
[ -z "$escrito" ] || fallas+=("se escribió en la carpeta personal (la de la corrida):"$'\n'"$escrito")
[ "$(stat -c %A "$HOME" "$casa")" = "$modos" ] ||
    fallas+=("cambiaron los permisos de $HOME o de la carpeta personal de la corrida")
cambio=$(diff <(echo "$locales") <(locale -a 2>/dev/null) | grep '^[<>]')
[ -z "$cambio" ] || fallas+=("cambiaron los locales del equipo (locale -a):"$'\n'"$cambio")
limpia
if [ ${#fallas[@]} -gt 0 ]; then
    printf 'SinRastros: %s\n' "${fallas[@]}" >&2
    exit 1
fi
exit "$resultado"
