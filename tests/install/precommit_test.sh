#!/usr/bin/env bash
# The pre-commit hooks, run by the real pre-commit: README's snippet against a
# file:// clone of this repository with a commit id as rev, and the repo: local
# variant for teams that install the package. The hooks run the pelorn of the
# build. Usage: precommit_test.sh BUILD_DIR SOURCE_DIR
# Exits 77 (skipped) where pre-commit or the repository's history is missing.
set -euo pipefail
build=$1 src=$2
command -v pre-commit >/dev/null || { echo "pre-commit not found: skipped"; exit 77; }
rev=$(git -C "$src" rev-parse HEAD 2>/dev/null) || { echo "$src is no git repository: skipped"; exit 77; }
git -C "$src" cat-file -e "$rev:.pre-commit-hooks.yaml" 2>/dev/null \
    || { echo "the hooks file is not committed yet: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home PRE_COMMIT_HOME=$work/cache GIT_CONFIG_NOSYSTEM=1
export PATH=$build:$PATH
mkdir -p "$HOME"
git config --global user.name test && git config --global user.email test@example.org
git config --global init.defaultBranch main
git clone -q --bare "$src" "$work/pelorn.git"

project=$work/project
git init -q "$project"
cd "$project"
printf 'int f()\n{\n    return 0;\n}\n' > good.c
printf 'int g() { if (x) return 1; return 0; }\n' > bad.c

run_hooks() {  # run_hooks: pre-commit's status, its output kept in $work/out
    set +e
    pre-commit run --all-files >"$work/out" 2>&1
    local rc=$?
    set -e
    return $rc
}

check_config() {  # check_config NAME: good.c passes, bad.c fails the check
    git add -A && git commit -qm "$1" --no-verify
    if run_hooks; then
        echo "$1: the check passed although bad.c is not formatted"; cat "$work/out"; exit 1
    fi
    grep -q 'bad.c' "$work/out" || { echo "$1: bad.c is not named"; cat "$work/out"; exit 1; }
    if grep -q 'good.c' "$work/out"; then echo "$1: good.c is named"; cat "$work/out"; exit 1; fi
    pelorn --options=none -n bad.c >/dev/null
    git add -A
    run_hooks || { echo "$1: the check fails on formatted files"; cat "$work/out"; exit 1; }
    git checkout -q HEAD -- bad.c
    echo "$1: passes"
}

cat > .pre-commit-config.yaml <<YAML
repos:
  - repo: file://$work/pelorn.git
    rev: $rev
    hooks:
      - id: pelorn-check
YAML
check_config "remote repository"

cat > .pre-commit-config.yaml <<'YAML'
repos:
  - repo: local
    hooks:
      - id: pelorn-check
        name: pelorn (check formatting)
        entry: pelorn --check
        language: system
        types_or: [c, c++, c#, java]
YAML
check_config "local hook"
