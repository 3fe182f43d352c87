#!/usr/bin/env bash
# Installs the typefaces the screenshot and text tests are made with. The plug-in itself carries
# no font data; every test also passes without them.
#
# Mulish comes as TTF files from an npm package. JUCE on Linux finds faces by scanning the font
# directories listed in fontconfig's fonts.conf (it does not ask fontconfig itself), so the files
# go into one of those: /usr/local/share/fonts as root, ~/.local/share/fonts otherwise.
set -euo pipefail

package="@expo-google-fonts/mulish@0.4.2"
faces=(400Regular/Mulish_400Regular.ttf 700Bold/Mulish_700Bold.ttf)

if [ "$(id -u)" -eq 0 ]; then
    font_dir=/usr/local/share/fonts/mulish
else
    font_dir="${XDG_DATA_HOME:-$HOME/.local/share}/fonts/mulish"
fi

all_there=true
for face in "${faces[@]}"; do
    [ -f "$font_dir/$(basename "$face")" ] || all_there=false
done
if $all_there; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

apt_install() {
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

needed=()
command -v npm >/dev/null 2>&1 || needed+=(nodejs npm)
command -v fc-cache >/dev/null 2>&1 || needed+=(fontconfig)
[ -f /etc/fonts/fonts.conf ] || needed+=(fontconfig-config)
if [ ${#needed[@]} -gt 0 ]; then
    echo "Installing: ${needed[*]}"
    apt_install "${needed[@]}"
fi

cache_dir="${TMPDIR:-/tmp}/vek-test-fonts"
mkdir -p "$cache_dir"

if ! npm install --prefix "$cache_dir" --cache "$cache_dir/npm-cache" \
        --no-save --no-audit --no-fund --ignore-scripts --loglevel=error "$package" >/dev/null; then
    echo "warning: could not fetch $package; texts will draw in the fallback face" >&2
    exit 0
fi

mkdir -p "$font_dir"
for face in "${faces[@]}"; do
    install -m 0644 "$cache_dir/node_modules/@expo-google-fonts/mulish/$face" "$font_dir/"
done
fc-cache -f "$font_dir" >/dev/null
echo "Installed Mulish into $font_dir"
