#!/usr/bin/env bash
# The screen pictures of the guide still show the program as it is: the first month of the
# guide driven again in tmux, each screen compared with doc/pictures/ and with the guide.
# Usage: test_pictures.sh PURSEKEP_BINARY [CONVERT_BINARY]
exec bash "$(dirname "$0")/../../doc/pictures/make_pictures.sh" --check "${1:?usage: test_pictures.sh PURSEKEP_BINARY}"
