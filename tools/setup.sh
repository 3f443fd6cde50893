# Shared by ./run, ./test and ./bench: installs what is missing and builds. Source it from the project root.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ ccache pkg-config clang-format
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-webview-dev qt6-multimedia-dev
    qt6-qpa-plugins qt6-virtualkeyboard-plugin libgl-dev libgl1-mesa-dri xvfb xauth
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml qml6-module-qtqml-models
    qml6-module-qtqml-workerscript qml6-module-qtquick-layouts qml6-module-qtquick-particles
    qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-virtualkeyboard
    qml6-module-qt-labs-folderlistmodel qml6-module-qtwebview qml6-module-qtwebengine
    qml6-module-qtmultimedia qml6-module-qtquick-shapes
    libsodium-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    librsvg2-bin fonts-inter fonts-league-spartan fonts-noto-color-emoji
)

say() { printf '\033[1m%s\033[0m\n' "$*"; }

install_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    # Node.js may come from elsewhere than Debian; only a missing one is installed.
    command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
    [ ${#missing[@]} -eq 0 ] && return
    say "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

install_node_packages() {
    local folder
    for folder in "$@"; do
        if [ ! -d "$folder/node_modules" ] || [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
            say "Installing the npm packages of $folder/"
            npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error
        fi
    done
}

build() {
    local preset=${1:-default}
    local dir=build
    [ "$preset" = default ] || dir=build-$preset
    if [ ! -f "$dir/build.ninja" ]; then
        say "Configuring ($preset)"
        cmake --preset "$preset" >/dev/null
    fi
    say "Building ($preset)"
    cmake --build --preset "$preset" -- -j"${JOBS:-$(nproc)}"
}

# Builds only the given targets of a preset, configuring it first when needed.
build_targets() {
    local preset=$1
    shift
    local dir=build-$preset
    [ "$preset" = default ] && dir=build
    [ -f "$dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
    cmake --build "$dir" --target "$@" -- -j"${JOBS:-$(nproc)}"
}

node_folders() { local f; for f in assets sandbox tests/socketio/server; do [ -f "$f/package.json" ] && echo "$f"; done; }

setup() {
    install_packages
    mapfile -t folders < <(node_folders)
    install_node_packages "${folders[@]}"
    build "$@"
}
