// The desktop program in a scratch folder: the program "Foo" in bin/, with its own runtime and
// configuration folders, and scripted answers to every question.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/MainWindow.h"
#include "framework/ScriptedUiServices.h"
#include "support/TempDirectory.h"

// Returns an empty string when getcwd fails, for example on a path longer than PATH_MAX;
// TearDown's chdir to that empty path then fails its check.
inline std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Environment variables set for one test and put back afterwards.
class CScopedEnvironment {
public:
    // Only the pointer `name` is kept, so it must outlive this object, as the string literals
    // passed here do; the old value is saved before it is overwritten.
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedEnvironment() {
        // Restores in reverse, so a name set twice ends in its first saved state: setting unset A
        // to x and then y saves (unset) and x, and undoing those leaves A unset.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                ::setenv(it->name, it->value.c_str(), 1);
            else
                ::unsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

class DesktopAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedDirectory = CurrentDirectory();
        ::mkdir((m_dir / "bin").c_str(), 0755);
        ::mkdir((m_dir / "runtime").c_str(), 0700);
        // The runtime folder is created with mode 0700; the config folder is only named here and
        // is not created.
        m_environment.Set("XDG_RUNTIME_DIR", m_dir / "runtime");
        m_environment.Set("XDG_CONFIG_HOME", m_dir / "config");
    }
    void TearDown() override {
        GetMessageQueue().Clear();
        EXPECT_EQ(::chdir(m_savedDirectory.c_str()), 0);
    }

    std::string Bin(const std::string& name) { return m_dir / ("bin/" + name); }
    std::string FrameworkProfile() { return m_dir / "config/Tamsel/TamselCAD.ini"; }

    CTempDirectory m_dir;
    CScopedEnvironment m_environment;
    std::string m_savedDirectory;
    // m_ui is declared before m_scope, so it is built first and destroyed last, outliving the
    // scope that installs it.
    CScriptedUiServices m_ui;
    CScopedUiServices m_scope{m_ui};
};
