// The source folders include downward only: every #include of another game folder names one
// earlier in the order engine, objects, scenes, then physics; graphics, audio, particles; ui,
// gameplay; music, screens. The stand-in platform libraries may be included by any folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Lowest first; a folder may include those before it and itself.
const std::vector<std::string>& FolderOrder() {
    static const std::vector<std::string> order = {"engine", "objects", "scenes",   "physics", "graphics", "audio",
                                                   "particles", "ui", "gameplay", "music",   "screens"};
    return order;
}

int FolderRank(const std::string& folder) {
    const auto& order = FolderOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == folder) return static_cast<int>(i);
    }
    return -1;
}

// Every "file: folder/Header.h" include that reaches upward, for the folders in the order.
std::vector<std::string> UpwardIncludes(const fs::path& source) {
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/[^"]+")");
    std::vector<std::string> upward;
    for (const std::string& folder : FolderOrder()) {
        const int rank = FolderRank(folder);
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const int included = FolderRank(match[1].str());
                if (included > rank) upward.push_back(fs::relative(entry.path(), source).generic_string() + ": " + match[1].str());
            }
        }
    }
    return upward;
}

TEST(FolderOrder, NoFolderIncludesOneAboveIt) {
    const fs::path source = fs::path(TARNWICK_SOURCE_DIR) / "Source";
    for (const std::string& folder : FolderOrder()) ASSERT_TRUE(fs::is_directory(source / folder)) << folder;
    const std::vector<std::string> upward = UpwardIncludes(source);
    std::string listed;
    for (const std::string& line : upward) listed += line + "\n";
    EXPECT_TRUE(upward.empty()) << "includes that reach upward:\n" << listed;
}

// The check itself: a header placed low that includes one placed high is caught.
TEST(FolderOrder, AnUpwardIncludeIsFound) {
    ScopedWorkingFolder folder;
    const fs::path root = folder.Path();
    for (const std::string& folder : FolderOrder()) fs::create_directories(root / folder);
    std::ofstream(root / "physics" / "Wall.h") << "#include \"engine/Vector.h\"\n#include \"ui/BehaviorUI.h\"\n";
    std::ofstream(root / "screens" / "Menu.h") << "#include \"gameplay/BehaviorTimer.h\"\n#include \"music/X.h\"\n";
    const std::vector<std::string> upward = UpwardIncludes(root);
    ASSERT_EQ(upward.size(), 1u);
    EXPECT_EQ(upward[0], "physics/Wall.h: ui");
}

// Drawing is the graphics folder's: the folders below it never include the GL loader (the window
// layer in engine/ keeps to GLFW).
TEST(FolderOrder, OnlyGraphicsAndAboveMakeGlCalls) {
    const fs::path source = fs::path(TARNWICK_SOURCE_DIR) / "Source";
    static const std::regex gl(R"(^\s*#\s*include\s*<GL/)");
    std::string found;
    for (const char* folder : {"engine", "objects", "scenes", "physics"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (std::regex_search(line, gl)) found += fs::relative(entry.path(), source).generic_string() + "\n";
            }
        }
    }
    EXPECT_EQ(found, "") << "GL includes below graphics:\n" << found;
}

}  // namespace
