#!/bin/sh
# install_relocatable.sh BUILD_DIR WORK_DIR: installs into a prefix, moves the installed tree
# elsewhere and plays a few frames from there, reading the moved tree's own assets.
build=$1
work=$2
rm -rf "$work"
cmake --install "$build" --prefix "$work/first" > /dev/null || { echo "cmake --install failed"; exit 1; }
mv "$work/first" "$work/moved"
env -u HEROCITY_ASSETS "$work/moved/bin/herocity" --headless --data-dir "$work/data" --frames 3
status=$?
if [ "$status" -ne 0 ]; then echo "the moved tree's game exited with $status"; exit 1; fi
if [ ! -f "$work/moved/share/herocity/assets/build.json" ]; then echo "the assets were not installed"; exit 1; fi
rm -rf "$work"
