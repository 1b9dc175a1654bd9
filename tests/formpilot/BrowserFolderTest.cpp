// The browser's temporary folder: made locked, and found abandoned by a later run only when no
// run holds it and no browser runs on its profile.
#include "formpilot/BrowserFolder.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>

#include "TestFiles.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// A folder as a run leaves it, its lock file free; the profile's lock link names `pid`.
std::string LeftFolder(const CTempFolder& parent, const std::string& name, pid_t pid) {
    const std::string folder = parent / name;
    fs::create_directories(folder + "/profile");
    WriteBytes(folder + "/lock", "");
    if (pid != 0)
        fs::create_symlink("somehost-" + std::to_string(pid), folder + "/profile/SingletonLock");
    return folder;
}

TEST(BrowserFolder, ARunsFolderIsLockedUntilItIsReleased) {
    CTempFolder parent;
    CBrowserFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Create(parent.Path(), error)) << error;
    const std::string path = folder.Path();
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(parent.Path()));
    EXPECT_TRUE(fs::is_regular_file(path + "/lock"));
    EXPECT_TRUE(fs::is_directory(folder.Profile()));
    EXPECT_TRUE(fs::is_directory(folder.TemporaryFiles()));
    EXPECT_EQ(folder.BrowserPid(), 0);

    EXPECT_EQ(RemoveAbandonedBrowserFolders(parent.Path()), 0);  // in use by this run
    EXPECT_TRUE(fs::exists(path));
    folder.Release();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(RemoveAbandonedBrowserFolders(parent.Path()), 1);
    EXPECT_FALSE(fs::exists(path));

    CBrowserFolder removed;
    ASSERT_TRUE(removed.Create(parent.Path(), error)) << error;
    const std::string second = removed.Path();
    removed.Remove();
    EXPECT_FALSE(fs::exists(second));
}

TEST(BrowserFolder, AFolderIsAbandonedWhenNoBrowserRunsOnItsProfile) {
    CTempFolder parent;
    // A process that runs on a profile: its command line names it, as the browser's does.
    const std::string usedProfile = parent / "formpilot-inuse1/profile";
    CChildProcess browser;
    std::string error;
    ASSERT_TRUE(browser.Start({.arguments = {"sh", "-c", "sleep 30", usedProfile}}, error))
        << error;
    // One that runs on no profile of ours: its number has been given to someone else.
    CChildProcess stranger;
    ASSERT_TRUE(stranger.Start({.arguments = {"sleep", "30"}}, error)) << error;
    CChildProcess ended;
    ASSERT_TRUE(ended.Start({.arguments = {"true"}}, error)) << error;
    ASSERT_TRUE(ended.WaitForExit(std::chrono::seconds(10)));
    const pid_t gone = ended.Pid();
    ended.End();

    const std::string inUse = LeftFolder(parent, "formpilot-inuse1", browser.Pid());
    const std::string reused = LeftFolder(parent, "formpilot-reuse1", stranger.Pid());
    const std::string closed = LeftFolder(parent, "formpilot-closed", gone);
    const std::string never = LeftFolder(parent, "formpilot-nevera", 0);
    // Left alone: no lock file, another program's name, a link, another run holding its lock.
    fs::create_directories(parent / "formpilot-nolock");
    const std::string foreign = LeftFolder(parent, "formpilot-test-abcdef", 0);
    fs::create_directory_symlink(never, parent / "formpilot-linked");
    const std::string held = LeftFolder(parent, "formpilot-heldxx", 0);
    const int lock = ::open((held + "/lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    EXPECT_EQ(BrowserOnProfile(inUse + "/profile"), browser.Pid());
    EXPECT_EQ(BrowserOnProfile(reused + "/profile"), 0);
    EXPECT_EQ(RemoveAbandonedBrowserFolders(parent.Path()), 3);
    EXPECT_TRUE(fs::exists(inUse));
    EXPECT_FALSE(fs::exists(reused));
    EXPECT_FALSE(fs::exists(closed));
    EXPECT_FALSE(fs::exists(never));
    EXPECT_TRUE(fs::exists(parent / "formpilot-nolock"));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::is_symlink(parent / "formpilot-linked"));
    EXPECT_TRUE(fs::exists(held));
    ::close(lock);

    // Once the browser has been closed, its folder goes too.
    browser.End();
    EXPECT_EQ(RemoveAbandonedBrowserFolders(parent.Path()), 2);
    EXPECT_FALSE(fs::exists(inUse));
    EXPECT_FALSE(fs::exists(held));
}

}  // namespace
