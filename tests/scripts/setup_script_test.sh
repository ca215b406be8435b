#!/usr/bin/env bash
# scripts/setup.sh against stand-ins for dpkg-query, apt-get, id and sleep: it installs
# what is missing, waits while another package manager holds apt's lock, and gives up
# on other failures and on a lock held past its wait.
set -uo pipefail
setup=$1
failures=0

# A folder of stand-ins: every package but "xauth" is installed; apt-get fails with a
# lock message the first $2 times, then with "$3" (empty: succeeds).
make_tools() {
  local tools=$1 lock_failures=$2 then_fail=$3
  mkdir -p "$tools"
  cat >"$tools/dpkg-query" <<'TOOL'
#!/usr/bin/env bash
[ "${@: -1}" = xauth ] && exit 1
echo "install ok installed"
TOOL
  cat >"$tools/apt-get" <<TOOL
#!/usr/bin/env bash
calls=\$(cat "$tools/calls" 2>/dev/null || echo 0)
echo \$((calls + 1)) >"$tools/calls"
echo "\$*" >>"$tools/log"
if [ "\$calls" -lt $lock_failures ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 42 (apt-get)" >&2
  exit 100
fi
if [ -n "$then_fail" ]; then echo "$then_fail" >&2; exit 100; fi
exit 0
TOOL
  printf '#!/usr/bin/env bash\necho 0\n' >"$tools/id"
  printf '#!/usr/bin/env bash\necho "slept $1" >>"%s/slept"\n' "$tools" >"$tools/sleep"
  chmod +x "$tools"/*
}

# case name, lock failures, other failure, wanted exit status (0 or not), wanted apt calls
check() {
  local name=$1 lock_failures=$2 then_fail=$3 wanted_status=$4 wanted_calls=$5
  local tools status calls
  tools=$(mktemp -d)
  make_tools "$tools" "$lock_failures" "$then_fail"
  PATH="$tools:$PATH" SETUP_APT_LOCK_WAIT=30 bash "$setup" >"$tools/output" 2>&1
  status=$?
  calls=$(cat "$tools/calls" 2>/dev/null || echo 0)
  if { [ "$wanted_status" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$wanted_status" != 0 ] && [ "$status" -eq 0 ]; } ||
    [ "$calls" -ne "$wanted_calls" ]; then
    echo "FAILED: $name: exit status $status, $calls apt-get calls (wanted $wanted_calls)"
    cat "$tools/output"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
  if [ "$name" = "installs what is missing" ] && ! grep -q "install .*xauth" "$tools/log"; then
    echo "FAILED: $name: xauth was not installed"
    failures=$((failures + 1))
  fi
  rm -rf "$tools"
}

check "installs what is missing" 0 "" 0 2
check "waits for a lock another apt holds" 2 "" 0 4
check "gives up on a lock held past its wait" 100 "" 1 4
check "stops at a failure that is no lock" 0 "E: Unable to locate package xauth" 1 1

exit $((failures > 0))
