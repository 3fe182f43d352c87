#!/usr/bin/env bash
# Installs the typefaces the screenshot and text tests are made with. The plug-in itself carries
# no font data; every test also passes without them.
set -euo pipefail
