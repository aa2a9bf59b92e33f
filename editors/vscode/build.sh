#!/bin/sh
# Builds the extension package vork-foxpro-VERSION.vsix here: installs the
# client library from the npm registry, runs the launch tests, packages.
set -eu
cd "$(dirname "$0")"
npm install --no-audit --no-fund
node --test test/
npx vsce package --allow-missing-repository --skip-license
