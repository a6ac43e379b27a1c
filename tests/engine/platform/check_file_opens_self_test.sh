#!/bin/sh
# The check that no code opens files or lists folders outside the file layer must catch
# each way of doing either, and must pass a tree that uses only the layer.
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/engine/x" "$scratch/game" "$scratch/app" "$scratch/tools"

status=0
caught() {
    rm -f "$scratch/engine/x/probe.cpp"
    printf '%s\n' "$1" > "$scratch/engine/x/probe.cpp"
    if sh "$check" "$scratch" > /dev/null; then
        echo "not caught: $1"
        status=1
    fi
}
caught 'std::ifstream in(path);'
caught 'std::ofstream out(path, std::ios::trunc);'
caught '#include <fstream>'
caught 'FILE* f = std::fopen(p.c_str(), "rb");'
caught 'SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb");'
caught 'SDL_Surface* s = IMG_Load(p.c_str());'
caught 'IMG_SavePNG(surface, p.c_str());'
caught 'TTF_Font* f = TTF_OpenFontIndex(p.c_str(), 12, 0);'
caught 'Mix_Music* m = Mix_LoadMUS(p.c_str());'
caught 'const int fd = ::open(p.c_str(), O_RDONLY);'
caught 'for (auto& e : std::filesystem::recursive_directory_iterator(root)) {}'
caught 'for (auto& e : fs::directory_iterator(folder, ec)) {}'
caught 'DIR* d = opendir(p.c_str());'

printf '%s\n' 'auto rw = engine::files::OpenRead(p, engine::files::kContentLimit, &why);' \
    'SDL_Surface* s = IMG_Load_RW(rw.get(), 0);' \
    'engine::files::ListPack(root, engine::files::NativePackListing(), listed, &why);' > "$scratch/engine/x/probe.cpp"
if ! sh "$check" "$scratch" > /dev/null; then
    echo "a tree that opens files only through the layer is refused"
    status=1
fi
exit $status
