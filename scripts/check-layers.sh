#!/usr/bin/env bash
# Fails when a layer includes one above it, or game code includes a device library.
set -euo pipefail
cd "$(dirname "$0")/../src"

layers=(platform base shell anim g battle)
status=0
forbid() {
    if grep -rnE "^#include $2" "$1"; then
        echo "src/$1 must not include that." >&2
        status=1
    fi
}

for i in "${!layers[@]}"; do
    above=$(IFS='|'; echo "${layers[*]:i+1}")
    forbid "${layers[i]}" "\"(${above:+$above|}server|tools|tests|\.\.)/"
    ((i == 0)) || forbid "${layers[i]}" '<(SDL|GLES|EGL|glm/|curl/|zip\.h|zlib\.h|lzma\.h|md5\.h|httplib|microhttpd)'
done
exit $status
