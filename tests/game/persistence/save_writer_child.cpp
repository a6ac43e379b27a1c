// Writes the save file in a loop until it is killed: every frame raises a generation
// number and sets it into a dozen system entries and a slot entry, all immediate, so
// each file written holds one whole state. After its first write it says so with one
// byte on standard output, so the killer knows the loop has begun.
//
// Usage: save_writer_child DATA_DIR

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "game/persistence/save_handler.h"
#include "tests/game/persistence/persistence_world.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_writer_child DATA_DIR\n");
        return 2;
    }
    engine::Log::SetEnabled(false);
    test_support::GameWorld world(argv[1]);
    world.StartStore();
    std::int32_t generation = game::SaveHandler::GetSystemData<std::int32_t>("generation", 0);
    bool told = false;
    for (;;) {
        ++generation;
        game::SaveHandler::SetSystemData<std::int32_t>("generation", generation, true);
        for (int k = 0; k < 12; ++k)
            game::SaveHandler::SetSystemData<std::int32_t>("k" + std::to_string(k), generation, true);
        // A payload whose length changes with the generation, so files differ in size.
        game::SaveHandler::SetSystemData<std::string>(
            "payload", std::string(static_cast<size_t>(generation % 97), 'x'), true);
        game::SaveHandler::SetTempData<std::int32_t>("progress", generation, 0, true);
        world.Frames(1);
        if (!told && !game::SaveHandler::WritePending()) {
            told = true;
            const char byte = 'w';
            if (::write(STDOUT_FILENO, &byte, 1) != 1) return 1;
        }
    }
}
