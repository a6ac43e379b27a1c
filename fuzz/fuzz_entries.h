#pragma once
// Entry functions for the fuzz targets: each takes arbitrary bytes and feeds them to one
// reader of the game exactly as the game would meet them (a save file, a content file,
// a script, a settings file, a text with rich-text tags). Nothing they are given may
// crash, hang or touch memory it should not; what the reader makes of the bytes is not
// judged here.
//
// The same functions run in two builds: the fuzz targets (clang's libFuzzer calls them
// with generated inputs) and the normal tests, which feed them every file kept in
// tests/fuzz_regressions/<target>/ (inputs that once failed, and the seeds).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // the fuzz target's name and its folder of inputs
    Entry entry;
};

// Every target, by name.
const std::vector<Target>& Targets();

// The save store's reader. The first byte chooses the form: even, the bytes are a whole
// save file (the envelope: header, key derivation, authentication); odd, the rest is the
// body of a good envelope (the table of entries and each entry's own cipher).
int FeedSaveFile(const std::uint8_t* data, std::size_t size);
// A data-asset file of the content pack, read through the real registry of the game's
// kinds (the kind is the one its "type" names).
int FeedDataAsset(const std::uint8_t* data, std::size_t size);
// A template file, built through the real component registry of the game's kinds.
int FeedTemplate(const std::uint8_t* data, std::size_t size);
// A script of the end-to-end harness, with the program's command names; every word is
// also read as a number the way command arguments are.
int FeedScript(const std::uint8_t* data, std::size_t size);
// A settings file overriding the content's defaults.
int FeedSettings(const std::uint8_t* data, std::size_t size);
// Interface text with rich-text tags, laid out with the game's font. The first two
// bytes choose the style (rich text, wrapping, best fit, size) and the box.
int FeedRichText(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
