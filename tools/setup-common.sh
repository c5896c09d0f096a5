# Shared by ./play and ./test: install missing Debian packages, configure and build.
# Sourced, not run; expects TARNWICK_ROOT to be set.

# The warnings-as-errors build of ./test, which tools/fuzz links against: it carries the
# developer inspector so its tests run (the sanitizer build checks the default build, which has
# none), and it is optimised like the game but without debug information, which would cost a
# third of its compile time (not -O3: GCC 12 reports false overflows in the standard headers
# there).
TARNWICK_WERROR_CONFIG=(Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
    -DTARNWICK_WERROR=ON -DTARNWICK_INSPECTOR=ON)

tarnwick_missing_packages() {
    # $1 = "play", "test" or "tools": untagged lines and the lines of that tag.
    local want="$1" pkg tag
    while read -r pkg tag; do
        [ -z "$pkg" ] && continue
        case "$pkg" in \#*) continue ;; esac
        if [ -n "$tag" ] && [ "$tag" != "$want" ]; then continue; fi
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s\n' "$pkg"
        fi
    done < "$TARNWICK_ROOT/tools/packages.txt"
}

tarnwick_install_packages() {
    local missing
    missing=$(tarnwick_missing_packages "$1")
    [ -z "$missing" ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing: $(echo $missing | tr '\n' ' ')"
    $sudo apt-get update -qq >/dev/null || return 1
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null || return 1
}

# tarnwick_build DIR BUILD_TYPE [extra cmake args...]
# TARNWICK_TARGETS, when set, names the only targets to build.
tarnwick_build() {
    local dir="$1" type="$2"; shift 2
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    # Configured every time, so an option added to a build's arguments reaches an existing cache.
    cmake -S "$TARNWICK_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >"$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log"; return 1; }
    local targets=()
    if [ -n "${TARNWICK_TARGETS:-}" ]; then
        for t in $TARNWICK_TARGETS; do targets+=(--target "$t"); done
    fi
    cmake --build "$dir" -j "$jobs" "${targets[@]}" >"$dir.build.log" 2>&1 || { tail -n 80 "$dir.build.log"; return 1; }
}
