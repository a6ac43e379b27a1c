// The settings reader under fuzzing: the bytes are the override file of a data folder.
#include "fuzz/fuzz_entries.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/settings.h"

namespace fuzz {
namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";

// A private file for this process: the reader takes a path.
std::string ScratchFile(const char* name) {
    return "/tmp/sleuth-fuzz-" + std::to_string(::getpid()) + "-" + name;
}

}  // namespace

int FeedSettings(const std::uint8_t* data, std::size_t size) {
    static const std::string path = ScratchFile("settings.json");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    std::vector<std::string> warnings;
    const engine::Settings settings =
        engine::Settings::Load(kContent + "/settings.json", path, &error, &warnings);
    // What the game reads of them at start-up.
    (void)settings.GetString("product_name");
    (void)settings.GetNumber("ads.simulation.fill_rate");
    (void)settings.GetBool("companion.show_inter");
    (void)settings.Lookup("sorting_layers");
    return 0;
}

}  // namespace fuzz
