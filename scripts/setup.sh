#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are not touched, and apt is not called at all
# when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev
  pkg-config
  libsdl2-dev libgl-dev libgl1-mesa-dri mesa-utils
  libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libogg-dev libvorbis-dev
  librsvg2-dev libcairo2-dev
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libexpat1-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# Another package manager at work (an unattended upgrade, a second set-up) holds apt's
# locks for a while: wait for them rather than fail at once.
lock_wait_seconds=${SETUP_APT_LOCK_WAIT:-300}
apt_waiting_for_locks() {
  local waited=0 output status
  while true; do
    status=0
    output=$("$@" 2>&1) || status=$?
    printf '%s\n' "$output"
    [ "$status" -eq 0 ] && return 0
    if ! grep -q -E 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' <<<"$output" ||
      [ "$waited" -ge "$lock_wait_seconds" ]; then
      return "$status"
    fi
    echo "Another package manager holds apt's lock; waiting (${waited}s of ${lock_wait_seconds}s)..."
    sleep 10
    waited=$((waited + 10))
  done
}

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_options=(-q -o "DPkg::Lock::Timeout=$lock_wait_seconds")
apt_waiting_for_locks "${sudo_cmd[@]}" apt-get "${apt_options[@]}" update
apt_waiting_for_locks "${sudo_cmd[@]}" apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
