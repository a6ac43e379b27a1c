/*
 * Writes a map of relative paths and texts as real files under a uniquely named folder; the owning
 * object can add or replace files until its destructor deletes the whole tree.
 */
#pragma once
// A content pack written to a fresh temporary folder for one test, removed afterwards
// (kept when SLEUTH_KEEP_TEST_FILES is set).

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace test_support {

using Files = std::map<std::string, std::string>;

class TempPack {
  public:
    explicit TempPack(const std::map<std::string, std::string>& files = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-pack-XXXXXX").string();
        // mkdtemp overwrites the six X's in its argument, so it gets a writable copy that ends in
        // a null.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        root_ = mkdtemp(buf.data());
        for (auto& [path, text] : files) Write(path, text);
    }
    ~TempPack() {
        if (!std::getenv("SLEUTH_KEEP_TEST_FILES")) std::filesystem::remove_all(root_);
    }
    // A copy would delete the same folder a second time, or while the other object still uses it.
    TempPack(const TempPack&) = delete;
    TempPack& operator=(const TempPack&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::string& Root() const { return root_; }

  private:
    std::string root_;
};

}  // namespace test_support
