// The window tests keep their settings and recovery files in the build folder, never in the
// user's: the variables are set before main, so every window and every program started from a
// test reads them. (A list in the tests' ENVIRONMENT property reached them only in part.)
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const bool kFoldersSet = [] {
    setenv("XDG_CONFIG_HOME", QUENDRIC_TEST_CONFIG_HOME, 1);
    setenv("XDG_STATE_HOME", QUENDRIC_TEST_STATE_HOME, 1);
    // No engines are searched for unless a test asks: the tests share one settings file.
    setenv("QUENDRIC_ENGINE_SEARCH_PATH", "", 1);
    // The shared settings file is there from the start, so no window but a test's own, in a
    // folder of its own, arranges itself as at a user's first start.
    const std::string folder = std::string(QUENDRIC_TEST_CONFIG_HOME) + "/Quendric";
    std::filesystem::create_directories(folder);
    if (!std::filesystem::exists(folder + "/Quendric.ini")) std::ofstream(folder + "/Quendric.ini") << "";
    return true;
}();

}  // namespace
