#!/usr/bin/env bash
# The browser test as CTest runs it: skipped (77) when no site has been built
# (bash build.sh web writes one; bash build.sh test always does).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=${1:?usage: run.sh SITE_DIR [--figures FILE]}
if [ ! -f "$site/index.html" ] || [ ! -f "$site/tessavo.wasm" ]; then
  echo "no browser build in $site; run bash build.sh web"
  exit 77
fi
if [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
  echo "no Chromium; run bash build.sh web"
  exit 77
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
shift
exec node "$here/browser_test.mjs" "$site" "$@"
