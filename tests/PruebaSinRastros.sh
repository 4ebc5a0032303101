#!/usr/bin/env bash
# What tests/SinRastros.sh promises, checked on runs made up for it:
#   PruebaSinRastros.sh casa FUENTES           what the run writes into its home (HOME, XDG) fails
#                                              it, is named and never reaches the user's; what
#                                              another program writes there meanwhile does not
#   PruebaSinRastros.sh interrumpida SEÑAL FUENTES
#                                              a run interrupted (INT as Ctrl-C sends it, TERM) to
#                                              its process group leaves no temporary folder and
#                                              no T-SQL server running, also one whose cluster
#                                              is outside the folder
set -euo pipefail

modo=${1:?modo}
shift
fuentes=$(cd "${@: -1}" && pwd)
# Short: the T-SQL server keeps its cluster in the run's folder only when the path is short.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/r.XXXXXX")
# A T-SQL server that outlived its run is stopped here, so that the check leaves nothing either.
trap '[ ! -d "$tmp/servidor" ] || bash "$fuentes/scripts/servidor_tsql.sh" detiene "$tmp/servidor"; rm -rf "$tmp"' EXIT
source "$fuentes/tests/comun/Interrumpe.sh"

falla() {
    echo "FALLA: $*" >&2
    exit 1
}

casa() {
    local casa=$tmp/casa salida estado
    mkdir -p "$casa/.config" "$casa/clon/tests"
    cp "$fuentes/tests/SinRastros.sh" "$casa/clon/tests/"
    corre() {
        estado=0
        salida=$(HOME=$casa XDG_CONFIG_HOME=$casa/.config bash "$casa/clon/tests/SinRastros.sh" bash -c "$1" 2>&1) ||
            estado=$?
    }

    (until [ -e "$tmp/corre" ]; do sleep 0.05; done; echo x >"$casa/.config/otro.conf"; touch "$tmp/escrito") &
    corre "touch '$tmp/corre'; until [ -e '$tmp/escrito' ]; do sleep 0.05; done; exit 3"
    kill "$!" 2>/dev/null || true # the writer above, when the run never started
    [ "$estado" = 3 ] && [ -z "$salida" ] || falla "otro programa escribió en la casa: $estado $salida"

    corre 'echo "[ODBC]" >"$HOME/.odbc.ini"; mkdir -p "$XDG_CONFIG_HOME" && echo x >"$XDG_CONFIG_HOME/a.conf"'
    [ "$estado" = 1 ] && grep -qx '[~]/.odbc.ini' <<<"$salida" && grep -qx '[~]/.config/a.conf' <<<"$salida" &&
        [ ! -e "$casa/.odbc.ini" ] && [ ! -e "$casa/.config/a.conf" ] || falla "lo escrito en su casa: $estado $salida"
    echo "la casa: lo que la corrida escribe en la suya falla, se nombra y no llega a la del usuario; lo de otros no"
}

# The run as `make test` makes it: the T-SQL server started as its fixture starts it, a test
# program's folder with its files, then the wait for the signal. A second run has the cluster
# outside its folder, as when the folder's path is too long for the server's socket.
interrumpida() {
    local senal=$1 base=$tmp/b punteros=$tmp/servidor listo=$tmp/listo estado larga pm restos i
    chmod 711 "$tmp"
    for larga in "" "/$(printf 'x%.0s' {1..60})"; do
        mkdir -p "$base$larga"
        chmod 711 "$base" "$base$larga"
        rm -f "$listo"
        estado=0
        TMPDIR=$base$larga interrumpe "$senal" "$listo" bash "$fuentes/tests/SinRastros.sh" bash -c '
            bash "$1/scripts/servidor_tsql.sh" inicia "$2" 2>/dev/null || exit 1
            head -1 "$(cat "$2/servidor")/datos/postmaster.pid" >"$3.pm"
            mkdir -p "$TMPDIR/pruebas-x/casa" && head -c 1000000 /dev/zero >"$TMPDIR/pruebas-x/datos"
            touch "$3"
            sleep 600' _ "$fuentes" "$punteros" "$listo" 2>"$tmp/salida" || estado=$?
        pm=$(cat "$listo.pm" 2>/dev/null) || falla "el servidor T-SQL no arrancó (estado $estado): $(cat "$tmp/salida")"
        # A stopped server removes its pid file a moment before it exits.
        for ((i = 0; i < 50; i++)); do
            kill -0 "$pm" 2>/dev/null || break
            sleep 0.1
        done
        ! kill -0 "$pm" 2>/dev/null ||
            falla "con $senal el servidor T-SQL (pid $pm) siguió corriendo${larga:+ (su carpeta fuera de TMPDIR)}"
        restos=$(ls -A "$base$larga")
        [ -z "$restos" ] || falla "con $senal quedó en la carpeta temporal: $restos"
        [ "$estado" = $((128 + $(kill -l "$senal"))) ] || falla "con $senal la corrida terminó con estado $estado"
    done
    echo "interrumpida con $senal: no quedan la carpeta temporal ni el servidor T-SQL"
}

case "$modo" in
casa) casa ;;
interrumpida) interrumpida "$1" ;;
*) falla "modo desconocido: $modo" ;;
esac
