#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's page's browser test under ctest: skips (77) when the browser or the npm
# packages are not installed here (scripts/test installs both), so a plain build's ctest
# still runs; runs teach_test.mjs otherwise.
#   teach_test.sh NUMORA-SERVER NUMORA
dir=$(cd "$(dirname "$0")" && pwd)
node=${NUMORA_NODE:-/usr/bin/node}
chromium=${NUMORA_CHROMIUM:-$(command -v chromium || echo /usr/bin/chromium)}
if [ ! -x "$node" ] || [ ! -x "$chromium" ]; then
  echo "skipped: no $node or $chromium here (scripts/test installs chromium)"
  exit 77
fi
if [ ! -f "$dir/node_modules/playwright-core/package.json" ]; then
  echo "skipped: tests/browser/node_modules is missing (scripts/test runs npm ci there)"
  exit 77
fi
NUMORA_CHROMIUM=$chromium exec "$node" --test-reporter=spec "$dir/teach_test.mjs" --server "$1" --game "$2"
