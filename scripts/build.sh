#!/usr/bin/env bash
# Configures and builds into ./build: the targets named, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VASTELIN_BUILD_DIR:-build}"
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths relative to the project folder (here for ccache, in CMakeLists.txt for the objects' debug
# information) let every clone share ccache's results.
export CCACHE_BASEDIR="$PWD"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  echo "Configuring and building in $dir: the first build can take several minutes."
  cmake -S . -B "$dir" "${gen[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VASTELIN_CMAKE_ARGS:-}
elif [ -n "${VASTELIN_CMAKE_ARGS:-}" ]; then
  # Options given (.ci/run's) apply to a folder configured before as well. The cache keeps
  # them: a later run without options builds with them still.
  cmake -S . -B "$dir" ${VASTELIN_CMAKE_ARGS}
fi
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs (a shared or small machine).
cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
