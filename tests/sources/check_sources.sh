#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the project's own files as committed or staged (git ls-files):
#   format  every C++ file is as clang-format (.clang-format) writes it;
#   shell   every shell script passes shellcheck, notes included: the files
#           that start with a bash or sh line, and those that declare their
#           shell to shellcheck (sourced files).
# Usage: check_sources.sh format|shell SOURCE_FOLDER
set -euo pipefail

check=$1
cd "$2"

case $check in
format)
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
    ((${#files[@]})) || { echo "FAIL: no C++ files found"; exit 1; }
    clang-format --dry-run -Werror "${files[@]}"
    echo "${#files[@]} C++ files are formatted as $(clang-format --version | sed 's/^.*version \([0-9.]*\).*$/clang-format \1/') writes them"
    ;;
shell)
    mapfile -t files < <(git ls-files -z | xargs -0 grep -lE -m1 \
        '^(#!/usr/bin/env (ba)?sh|#!/bin/(ba)?sh|# shellcheck shell=)' -- 2>/dev/null | sort)
    ((${#files[@]})) || { echo "FAIL: no shell scripts found"; exit 1; }
    shellcheck --external-sources "${files[@]}"
    echo "${#files[@]} shell scripts pass shellcheck $(shellcheck --version | sed -n 's/^version: //p')"
    ;;
*)
    echo "check_sources.sh: unknown check $check" >&2
    exit 2
    ;;
esac
