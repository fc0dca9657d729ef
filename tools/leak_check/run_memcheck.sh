#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the leak scenario under valgrind memcheck. Fails on any memory error
# and on any block definitely lost; prints a suppression for each report so
# that one of Qt's own can be added to suchbaum.supp with a comment.
# Usage: run_memcheck.sh LEAK_SCENARIO
set -euo pipefail

if ! command -v valgrind >/dev/null; then
    echo "skipped: valgrind is not installed"
    exit 77
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=1 --num-callers=30 \
    --suppressions="$here/suchbaum.supp" --gen-suppressions=all "$1"
