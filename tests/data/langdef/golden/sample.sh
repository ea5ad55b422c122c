#!/bin/sh
# Greets each name it is given.
greeting="Hello"
for name in "$@"; do
    echo "$greeting, ${name:-nobody}!" 'single $quoted'
done
result=$(printf '%s\n' "a
b" | wc -l)
cat <<EOT
Lines: $result
EOT
