# Shared by run.sh, test.sh and CI: installing what is missing, and building. Source it from the root.

# install_packages LIST...: installs those of the listed Debian packages that are missing.
install_packages() {
    local wanted missing=() package sudo=()
    mapfile -t wanted < <(grep -hvE '^(#|$)' "$@")
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "This is not a Debian system. Vantor needs what Debian 12 calls: ${wanted[*]}" >&2
        return
    fi
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local hint="As root, install what is missing, then try again: apt-get install --no-install-recommends ${missing[*]}"
    if ((EUID != 0)); then
        # Debian installed with a root password leaves out sudo, and its first user is not in the sudo group.
        command -v sudo >/dev/null || { echo "There is no sudo here. $hint" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq >&2 || { ((EUID == 0)) || echo "$hint" >&2; return 1; }
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: configures once, then builds what changed.
build() {
    local preset=$1 lock
    shift
    # Two builds of one folder at once, as ./run.sh beside ./test.sh, would write the same files and
    # start programs that the other is relinking: the second waits for the first.
    mkdir -p build
    exec {lock}>"build/.$preset.lock"
    flock "$lock"
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" ${CI:+-DVANTOR_WERROR=ON} >&2
    cmake --build --preset "$preset" ${1:+--target} "$@" >&2
    exec {lock}>&-
}

# startable PROGRAM ARG...: waits, for up to two seconds, until PROGRAM can start, running it with ARG. One
# that has only just been linked may still be held for writing for a moment ("Text file busy").
startable() {
    local attempt
    for attempt in {1..20}; do
        (exec "$@") >/dev/null 2>&1 && return
        sleep 0.1
    done
}
