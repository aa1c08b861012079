# Sourced by the other scripts: makes sure the Debian packages the build needs are
# installed. As root it installs what is missing with apt-get, showing its progress;
# otherwise it names the missing packages and stops.
# usage: ensure_packages pkg...
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Устанавливаю пакеты: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update </dev/null && apt-get install -y "${missing[@]}" </dev/null \
      || { echo "Не удалось установить: ${missing[*]}" >&2; exit 1; }
  else
    echo "Не хватает пакетов: ${missing[*]}" >&2
    echo "Установите их: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# What building and running the programs needs, and what the tests need besides.
PROGRAM_PACKAGES=(cmake g++ make pkg-config libncurses-dev)
BUILD_PACKAGES=("${PROGRAM_PACKAGES[@]}" libgtest-dev tmux)
JOBS=$(nproc 2>/dev/null || echo 2)

# usage: configure_and_build builddir [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j "$JOBS"
}
