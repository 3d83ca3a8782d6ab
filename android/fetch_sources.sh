#!/usr/bin/env bash
# Fetches the sources of sources.txt into third_party/, each archive checked against its SHA-256
# before it is unpacked; what is already there and whole is kept.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p third_party/archives
while read -r name hash url; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [ -e "third_party/$name/.fetched" ] && continue
    if [ "$hash" = unpinned ]; then
        echo "fetch_sources: $name ($url) has no SHA-256 in android/sources.txt yet;" \
             "check the archive's signature and write its hash there" >&2
        exit 1
    fi
    archive="third_party/archives/$(basename "$url")"
    if [ ! -e "$archive" ]; then
        curl -fsSL --retry 3 -o "$archive.part" "$url"
        mv "$archive.part" "$archive"
    fi
    actual=$(sha256sum "$archive" | cut -d' ' -f1)
    if [ "$actual" != "$hash" ]; then
        echo "fetch_sources: $archive has SHA-256 $actual, not $hash: refused" >&2
        rm -f "$archive"
        exit 1
    fi
    rm -rf "third_party/$name" && mkdir -p "third_party/$name"
    case "$archive" in
        *.deb)  # the fonts package: its TTF files only
            tmp=$(mktemp -d)
            (cd "$tmp" && ar x "$OLDPWD/$archive" && tar xf data.tar.*)
            find "$tmp" -name 'DejaVuSans*.ttf' -exec cp {} "third_party/$name/" \;
            rm -rf "$tmp" ;;
        *) tar xf "$archive" -C "third_party/$name" --strip-components=1 ;;
    esac
    touch "third_party/$name/.fetched"
done < sources.txt
# SDL's Java glue goes where the Gradle build looks for it.
mkdir -p third_party/SDL2/android-project
cp -r third_party/SDL2_java/android-project/app third_party/SDL2/android-project/
