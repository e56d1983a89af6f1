// Kills a process at random instants while it saves the favourites and the
// basic information, and checks after every kill that server.ini holds one of
// the states a finished save leaves: old or new values, never a torn file.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "crash_fixture.h"
#include "platform/files.h"
#include "store/settings.h"
#include "test_util.h"

extern char** environ;

using namespace langhe;
namespace fs = std::filesystem;

namespace {

std::string render(const std::string& seed, const fs::path& scratch, int fav, int basic) {
    EXPECT_TRUE(platform::writeFileAtomic(scratch.string(), seed));
    writeSetting(scratch.string(), crash::kFavouritesSection, crash::kFavouritesKey,
                 crash::favourites(fav));
    naming::saveBasicInfo(crash::basicInfo(basic), scratch.string());
    return platform::readFile(scratch.string()).value_or("");
}

}  // namespace

TEST(CrashSafety, KilledWhileSavingLeavesOldOrNewSettings) {
    test::TempFolder temp{"crash"};
    const std::string ini = (temp.path() / "server.ini").string();
    // The old content, with a key of another section that must survive.
    ASSERT_TRUE(writeSetting(ini, "\xBB\xF9\xB1\xBE\xC9\xE8\xD6\xC3", "\xB0\xE6\xB1\xBE\xBA\xC5",
                             "1.0"));  // 基本设置 / 版本号
    ASSERT_TRUE(
        writeSetting(ini, crash::kFavouritesSection, crash::kFavouritesKey, crash::favourites(0)));
    naming::saveBasicInfo(crash::basicInfo(0), ini);
    const std::string seed = platform::readFile(ini).value_or("");
    ASSERT_FALSE(seed.empty());

    // Every state a sequence of finished saves can leave.
    std::vector<std::string> states;
    for (int fav = 0; fav < 2; ++fav)
        for (int basic = 0; basic < 2; ++basic)
            states.push_back(render(seed, temp.path() / "scratch.ini", fav, basic));
    ASSERT_EQ(std::set<std::string>(states.begin(), states.end()).size(), 4u);

    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int> savesBefore(0, 4), delayUs(0, 3000);
    std::set<int> seen;
    int midWrite = 0;
    const int kills = 250;
    for (int k = 0; k < kills; ++k) {
        char* argv[] = {const_cast<char*>(SETTINGS_CRASH_CHILD), const_cast<char*>(ini.c_str()),
                        nullptr};
        // The child says when it is about to save; the kill comes at a random
        // instant after that, however slow its start was.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        pid_t pid = -1;
        const int spawned =
            posix_spawn(&pid, SETTINGS_CRASH_CHILD, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        ASSERT_EQ(spawned, 0);
        // It reports each finished save: the kill comes after a random number
        // of them and a random pause, so that it lands anywhere in the
        // sequence of saves however fast or slow this machine is.
        const int saves = savesBefore(rng);
        char byte = 0;
        bool started = true;
        for (int i = 0; i <= saves && started; ++i) started = ::read(ready[0], &byte, 1) == 1;
        ASSERT_TRUE(started);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ::close(ready[0]);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

        const std::string now = platform::readFile(ini).value_or("<unreadable>");
        const auto it = std::find(states.begin(), states.end(), now);
        ASSERT_NE(it, states.end()) << "kill " << k << " left " << now.size() << " bytes";
        seen.insert(static_cast<int>(it - states.begin()));
        // The file parses: every value reads back whole.
        const std::string fav =
            readWholeSetting(ini, crash::kFavouritesSection, crash::kFavouritesKey);
        ASSERT_TRUE(fav == crash::favourites(0) || fav == crash::favourites(1)) << k;
        // A kill between the write and the rename leaves a temporary file
        // beside it; it is never read, and removed here so the folder stays small.
        for (const auto& e : fs::directory_iterator(temp.path()))
            if (e.path().filename().string().rfind("server.ini.tmp", 0) == 0) {
                fs::remove(e.path());
                ++midWrite;
            }
    }
    // The kills landed at different points of the save sequence, some of
    // them in the middle of a write.
    EXPECT_GE(seen.size(), 3u);
    EXPECT_GT(midWrite, 0);
    std::cout << kills << " kills, " << midWrite << " during a write, " << seen.size()
              << " distinct states\n";
}
