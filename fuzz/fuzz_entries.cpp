/*
 * Pairs each target's name with its entry function in one table, built on the first call.
 */
#include "fuzz/fuzz_entries.h"

namespace fuzz {

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"save_file", FeedSaveFile}, {"data_asset", FeedDataAsset}, {"template", FeedTemplate},
        {"script", FeedScript},      {"settings", FeedSettings},    {"rich_text", FeedRichText},
    };
    return targets;
}

}  // namespace fuzz
