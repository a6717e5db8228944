# Debian packages of the project, sourced by the other scripts.
# What building and running the program needs (clang compiles, with the C++ library of g++):
BUILD_PACKAGES="clang g++ cmake ninja-build ccache mold pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-mysql qt6-charts-dev libqt6opengl6-dev qt6-serialport-dev
  libgl-dev libsodium-dev libzip-dev libopenjp2-7-dev libcups2-dev libxlsxwriter-dev libsqlite3-dev
  fonts-dejavu-core"
# What the tests need besides: a private MariaDB server, a private CUPS scheduler with a
# stand-in receipt printer, a private Galera cluster with a proxy in front of it, tools that
# read what the program wrote, an X server with a window manager and the tools that type
# into the program and look at its windows, and the shop's locale beside a new machine's.
TEST_PACKAGES="mariadb-server mariadb-client galera-4 rsync haproxy cups cups-client cups-bsd socat poppler-utils unzip sqlite3
    xvfb xdotool openbox x11-utils imagemagick locales"
# Running the program on a machine without a display, and backing up a server database.
RUN_PACKAGES="xvfb xauth mariadb-client"

# Installs the packages that are missing; apt-get update runs once, and only when needed.
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages (install them as root): ${missing[*]}" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
}
