#!/usr/bin/env bash
# Redraws docs/architecture.svg from docs/architecture.dot (needs Graphviz:
# apt-get install graphviz).
set -euo pipefail
cd "$(dirname "$0")/../.."
dot -Tsvg docs/architecture.dot -o docs/architecture.svg
echo "wrote docs/architecture.svg"
