# clone-owner.sh: sourced by play.sh and test.sh, so that a player's clone never gets files of root's.

# become_clone_owner DIR SCRIPT [ARGS...]: run as root in a clone that someone else owns, starts
# SCRIPT again as that owner (root has installed the packages by then); otherwise returns.
become_clone_owner() {
  local dir=$1; shift
  local uid gid entry name home groups=(--clear-groups)
  uid=$(stat -c %u "$dir") gid=$(stat -c %g "$dir")
  if [ "$(id -u)" -ne 0 ] || [ "$uid" -eq 0 ]; then
    return 0
  fi
  name=$uid home=${HOME:-/}
  if entry=$(getent passwd "$uid"); then
    name=${entry%%:*}
    home=$(cut -d: -f6 <<<"$entry")
    groups=(--init-groups)
  fi
  echo "$(basename "$1"): the packages are in place; going on as $name, who owns $dir" >&2
  # root's runtime folder would not be writable for the owner.
  if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ "$(stat -c %u "$XDG_RUNTIME_DIR" 2>/dev/null)" != "$uid" ]; then
    unset XDG_RUNTIME_DIR
  fi
  exec setpriv --reuid="$uid" --regid="$gid" "${groups[@]}" env HOME="$home" USER="$name" LOGNAME="$name" "$@"
}

# require_own_build DIR: a build folder with another user's files in it (left by an earlier run
# as root) would fail deep inside CMake; say what to do instead.
require_own_build() {
  local dir=$1 stranger
  [ -e "$dir" ] && [ "$(id -u)" -ne 0 ] || return 0
  stranger=$(find "$dir" ! -user "$(id -u)" -print -quit 2>/dev/null)
  if [ -n "$stranger" ]; then
    echo "$dir holds files of $(stat -c %U "$stranger") (from an earlier run as root?); remove it once as root: su -c \"rm -rf -- $(printf '%q' "$dir")\"" >&2
    exit 1
  fi
}
