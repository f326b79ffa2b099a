#!/usr/bin/env bash
# link_guard.sh: the configure-time link guard fails a project whose guarded library reaches a
# forbidden one through any chain of links, and passes one that does not.
# Usage: link_guard.sh SOURCE_ROOT CMAKE
set -euo pipefail
source_root=$1
cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A timeout's signal must still clean up: exit, so that the EXIT trap runs.
trap 'exit 1' HUP INT TERM

# project NAME VERDICT LINKS: core links mid, mid links LINKS; the guard forbids "Qt|SDL".
project() {
  local name=$1 verdict=$2 links=$3 dir=$work/$1
  mkdir -p "$dir"
  cat >"$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(guard_$name NONE)
add_library(Qt6Widgets INTERFACE)
add_library(Qt6::Widgets ALIAS Qt6Widgets)
add_library(plain INTERFACE)
add_library(mid INTERFACE)
target_link_libraries(mid INTERFACE $links)
add_library(core INTERFACE)
target_link_libraries(core INTERFACE mid)
include($source_root/cmake/LinkGuard.cmake)
zubi_forbid_links(core "Qt|SDL")
CMAKE
  if "$cmake" -S "$dir" -B "$dir/build" >"$dir/log" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$verdict" ]; then
    echo "FAIL: $name should $verdict, did $got" >&2
    cat "$dir/log" >&2
    exit 1
  fi
}

project clean pass "plain"
project direct fail "Qt6::Widgets"
project link_only fail "\$<LINK_ONLY:Qt6::Widgets>"
project by_name fail "SDL2_mixer"
project behind_plain pass "plain m"
echo "link_guard: ok"
